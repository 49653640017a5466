#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class IConversionDataListener;

// The install-attribution service: switched to its debug mode or not, initialised with the
// developer key it issued for the game, then started; it later reports to the listener.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void SetIsDebug(bool isDebug) = 0;
    // The key is the service's credential: implementations pass it on and never record it.
    virtual void InitSDK(std::string_view devKey, std::optional<std::string_view> appId,
                         IConversionDataListener* listener) = 0;
    virtual void StartSDK() = 0;

    // The service's own log: the operation that reports and the text it was given.
    virtual void Log(std::string_view methodName, std::string_view text) = 0;
    // The service's converter of its texts into a key-value dictionary; empty when the text is
    // not one.
    virtual std::map<std::string, std::string> ConversionDataToDictionary(
        std::string_view text) = 0;
};
