#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The social service: initialised once per process (later scene loads only activate the app),
// it tells the game when its initialisation ends and whenever its own screens cover the game or
// leave it. Callbacks come on the main thread.
class ISocialService {
public:
    using InitDelegate = std::function<void()>;
    // Called with true when the game is shown again, false when the service's screens cover it.
    using HideDelegate = std::function<void(bool isGameShown)>;
    using Parameters = std::map<std::string, std::string>;

    virtual ~ISocialService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(InitDelegate onInitComplete, HideDelegate onHideGame,
                      std::optional<std::string_view> authResponse) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                             const Parameters* parameters) = 0;
};
