#pragma once

#include "engine/core/JsonText.h"
#include "game/analytics/IAnalyticsService.h"

class AnalyticsFile;

// The analytics service of these machines: records every call in the analytics file instead of
// sending it.
class LocalAnalyticsService final : public IAnalyticsService {
public:
    explicit LocalAnalyticsService(AnalyticsFile& file) : file_(file) { body_.Reserve(LINE_ROOM); }

    void Initialize() override;
    void NewResourceEvent(ResourceFlowType flowType, std::string_view currency, float amount,
                          std::string_view itemType, std::string_view itemId) override;
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                             int score) override;

private:
    // Bytes: several times the longest line a call writes.
    static constexpr std::size_t LINE_ROOM = 1024;

    // Begins the next call's line in the kept text, whose room is reused line after line.
    engine::JsonText& Call(std::string_view call);

    AnalyticsFile& file_;
    engine::JsonText body_;
};
