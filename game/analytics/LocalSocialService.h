#pragma once

#include "game/analytics/ISocialService.h"

class AnalyticsFile;

// The social service of these machines: records the calls in the analytics file, is initialised
// from its Init call on, which calls the completion callback at once (on the caller's thread,
// the main one), and never shows screens of its own, so the hide callback is never called.
class LocalSocialService final : public ISocialService {
public:
    explicit LocalSocialService(AnalyticsFile& file) : file_(file) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(InitDelegate onInitComplete, HideDelegate onHideGame,
              std::optional<std::string_view> authResponse) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                     const Parameters* parameters) override;

private:
    AnalyticsFile& file_;
    bool initialized_ = false;
};
