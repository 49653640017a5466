#pragma once

#include "game/analytics/IAttributionService.h"

class AnalyticsFile;

// The install-attribution service of these machines: records the calls in the analytics file
// (whether a developer key was given, never the key) and reports nothing to the listener, since
// no install is ever attributed here.
class LocalAttributionService final : public IAttributionService {
public:
    explicit LocalAttributionService(AnalyticsFile& file) : file_(file) {}

    void SetIsDebug(bool isDebug) override;
    void InitSDK(std::string_view devKey, std::optional<std::string_view> appId,
                 IConversionDataListener* listener) override;
    void StartSDK() override;
    void Log(std::string_view methodName, std::string_view text) override;
    std::map<std::string, std::string> ConversionDataToDictionary(std::string_view text) override;

private:
    AnalyticsFile& file_;
};
