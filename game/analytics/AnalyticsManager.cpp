/*
 * Sums coin movements in memory and passes them to the analytics service at intervals, while level
 * changes are passed on at once. The economy manager's two events feed the sums for as long as the
 * component is enabled. A routine begun in Start wakes after each interval, sends the sums that
 * are not zero and clears both. Each coin report sent is also written to the log.
 */
#include "game/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/analytics/IAnalyticsService.h"
#include "game/analytics/OutsideServices.h"
#include "game/trade/EconomyManager.h"

namespace {

// Opens the analytics lines of the log.
constexpr std::string_view LOG_PREFIX = "AN";

void LogSent(std::string_view flow, std::int32_t amount) {
    // Made on the stack: the line is short and is written every few seconds of play.
    std::array<char, 160> line{};
    const auto made =
        fmt::format_to_n(line.data(), line.size(), "{}: {} event - {} - {}-{}-{}", LOG_PREFIX, flow,
                         amount, AnalyticsManager::COINS_CURRENCY,
                         AnalyticsManager::COINS_ITEM_TYPE, AnalyticsManager::COINS_ITEM_ID);
    // format_to_n returns the length the whole text would have had, not what it stored. Without
    // the min, a text of 170 characters would give a view reaching 10 past the 160-byte buffer.
    engine::Log::Info(std::string_view(line.data(), std::min(made.size, line.size())));
}

}  // namespace

void AnalyticsManager::Describe(engine::scene::FieldsOf<AnalyticsManager>& f) {
    f.Field("eventSendFrequency_Seconds", &AnalyticsManager::eventSendFrequency_Seconds)
        .Receive("economyManager", &AnalyticsManager::economyManager);
}

// Uses economyManager unchecked, so it must have been received before the component is enabled.
// OnDisable removes the same two handlers; coins moved in between are not counted, but sums
// already gathered are kept.
void AnalyticsManager::OnEnable() {
    economyManager->OnCoinSource.Add<&AnalyticsManager::EconomyManager_OnCoinSource>(this);
    economyManager->OnCoinSink.Add<&AnalyticsManager::EconomyManager_OnCoinSink>(this);
}

void AnalyticsManager::OnDisable() {
    economyManager->OnCoinSource.Remove<&AnalyticsManager::EconomyManager_OnCoinSource>(this);
    economyManager->OnCoinSink.Remove<&AnalyticsManager::EconomyManager_OnCoinSink>(this);
}

void AnalyticsManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // A wait of 0 or less ends at the next frame: the sums go out once a frame, no faster.
    if (eventSendFrequency_Seconds < 0) {
        check.Warning("eventSendFrequency_Seconds",
                      "is negative (seconds of game time between two sends; the sums go out "
                      "every frame)");
    }
}

// The service is initialised before the routine begins, so no coin report can come ahead of it.
void AnalyticsManager::Start() {
    OutsideServices::Analytics().Initialize();
    StartRoutine(SendCoinEventsEveryInterval());
}

void AnalyticsManager::NewPlayerLevel(int newLevel) {
    std::array<char, 32> progression{};
    // The prefix takes 14 characters and an int at most 11 with its sign, so 25 of the 32 bytes
    // are the most ever used.
    const auto made =
        fmt::format_to_n(progression.data(), progression.size(), "newPlayerLevel{}", newLevel);
    OutsideServices::Analytics().NewProgressionEvent(
        ProgressionStatus::Start,
        std::string_view(progression.data(), std::min(made.size, progression.size())), newLevel);
}

void AnalyticsManager::EconomyManager_OnCoinSource(int value) {
    coinsSourced += value;
}

void AnalyticsManager::EconomyManager_OnCoinSink(int value) {
    coinsSinked += value;
}

engine::Routine AnalyticsManager::SendCoinEventsEveryInterval() {
    // The first send comes one interval after start, never at start.
    while (true) {
        // The interval is read again on every turn, so a changed value takes effect from the next
        // wait.
        co_await engine::WaitSeconds{static_cast<double>(eventSendFrequency_Seconds)};
        SendCoinEvents();
    }
}

void AnalyticsManager::SendCoinEvents() {
    IAnalyticsService& analytics = OutsideServices::Analytics();
    // Earning 5 and 7 and spending 3 within one interval sends a source of 12 and a sink of 3, not
    // a net 9. A flow with nothing to report sends no event.
    if (coinsSourced >= 1) {
        analytics.NewResourceEvent(ResourceFlowType::Source, COINS_CURRENCY,
                                   static_cast<float>(coinsSourced), COINS_ITEM_TYPE,
                                   COINS_ITEM_ID);
        LogSent("source", coinsSourced);
    }
    if (coinsSinked >= 1) {
        analytics.NewResourceEvent(ResourceFlowType::Sink, COINS_CURRENCY,
                                   static_cast<float>(coinsSinked), COINS_ITEM_TYPE, COINS_ITEM_ID);
        LogSent("sink", coinsSinked);
    }
    coinsSourced = 0;
    coinsSinked = 0;
}
