#include "game/analytics/AnalyticsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"
#include "tests/game/analytics/AnalyticsLines.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using analytics_test::AnalyticsLines;
using ::testing::HasSubstr;
using testing_support::RuntimeFixture;

// The coin manager does not exist yet: the tests raise its events by calling the handlers.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    void Load(int interval) {
        fixture.Load(R"({"objects": [{"name": "Analytics", "components": [
            {"type": "AnalyticsManager", "eventSendFrequency_Seconds": )" +
                     std::to_string(interval) + "}]}]}");
        analytics = &fixture.Get<AnalyticsManager>("Analytics");
    }

    AnalyticsLines trace;
    engine::LogCapture log;
    RuntimeFixture fixture{GameRegistry()};
    AnalyticsManager* analytics = nullptr;
};

TEST_F(AnalyticsManagerTest, InitialisesTheServiceAtStartAndSendsNothingBeforeOneInterval) {
    Load(10);
    EXPECT_EQ(trace.Calls("initialize").size(), 1u);
    analytics->EconomyManager_OnCoinSource(5);
    analytics->EconomyManager_OnCoinSink(3);
    fixture.Seconds(9.9);
    EXPECT_TRUE(trace.Calls("resourceEvent").empty());
}

TEST_F(AnalyticsManagerTest, AnIntervalOfEarningsOnlySendsOneSourceEvent) {
    Load(10);
    analytics->EconomyManager_OnCoinSource(7);
    analytics->EconomyManager_OnCoinSource(5);
    fixture.Seconds(10.1);
    const auto sent = trace.Calls("resourceEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], nlohmann::json::parse(R"({"sdk": "analytics", "call": "resourceEvent",
        "flowType": "source", "currency": "Coin", "amount": 12, "itemType": "NormalPlay",
        "itemId": "CoinNormalPlay"})"));
    EXPECT_TRUE(log.Contains("AN: source event - 12 - Coin-NormalPlay-CoinNormalPlay"));
}

TEST_F(AnalyticsManagerTest, EarningsAndSpendingAreSentApartAndTheSumsStartAgain) {
    Load(10);
    analytics->EconomyManager_OnCoinSource(10);
    analytics->EconomyManager_OnCoinSink(10);
    fixture.Seconds(10.1);
    const auto sent = trace.Calls("resourceEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].at("flowType"), "source");
    EXPECT_EQ(sent[0].at("amount"), 10);
    EXPECT_EQ(sent[1].at("flowType"), "sink");
    EXPECT_EQ(sent[1].at("amount"), 10);
    EXPECT_TRUE(log.Contains("AN: sink event - 10 - Coin-NormalPlay-CoinNormalPlay"));

    // An interval without coins sends nothing; what comes after counts from 0.
    fixture.Seconds(10);
    EXPECT_EQ(trace.Calls("resourceEvent").size(), 2u);
    analytics->EconomyManager_OnCoinSink(4);
    fixture.Seconds(10);
    ASSERT_EQ(trace.Calls("resourceEvent").size(), 3u);
    EXPECT_EQ(trace.Calls("resourceEvent")[2].at("amount"), 4);
}

TEST_F(AnalyticsManagerTest, SendsOncePerIntervalOfGameTimeAndNotWhileTheGameStandsStill) {
    Load(2);
    auto earnEveryFrame = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / RuntimeFixture::STEP + 0.5); ++i) {
            analytics->EconomyManager_OnCoinSource(1);
            fixture.Frames(1);
        }
    };
    earnEveryFrame(20);
    const auto afterTwenty = static_cast<int>(trace.Calls("resourceEvent").size());
    EXPECT_NEAR(afterTwenty, 10, 1);

    fixture.world().time().SetTimeScale(0.0f);
    earnEveryFrame(30);
    EXPECT_EQ(static_cast<int>(trace.Calls("resourceEvent").size()), afterTwenty);

    fixture.world().time().SetTimeScale(1.0f);
    earnEveryFrame(10);
    EXPECT_NEAR(static_cast<int>(trace.Calls("resourceEvent").size()), afterTwenty + 5, 1);
}

TEST_F(AnalyticsManagerTest, EachLevelReachedSendsTheStartOfItsProgression) {
    Load(60);
    analytics->NewPlayerLevel(5);
    analytics->NewPlayerLevel(12);
    const auto sent = trace.Calls("progressionEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], nlohmann::json::parse(R"({"sdk": "analytics", "call": "progressionEvent",
        "status": "start", "progression": "newPlayerLevel5", "score": 5})"));
    EXPECT_EQ(sent[1].at("progression"), "newPlayerLevel12");
    EXPECT_EQ(sent[1].at("score"), 12);
}

TEST(AnalyticsManagerData, AnIntervalUnderOneSecondIsRefused) {
    RuntimeFixture fixture(GameRegistry());
    try {
        fixture.Load(R"({"objects": [{"name": "A", "components": [
            {"type": "AnalyticsManager", "eventSendFrequency_Seconds": 0}]}]})");
        FAIL() << "expected a load error";
    } catch (const engine::scene::SceneLoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr("eventSendFrequency_Seconds: must be at least 1"));
    }
}

TEST(AnalyticsManagerData, TheIntervalIsSixtySecondsWhenTheSceneGivesNone) {
    AnalyticsLines trace;
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(R"({"objects": [{"name": "A", "components": [{"type": "AnalyticsManager"}]}]})");
    fixture.Get<AnalyticsManager>("A").EconomyManager_OnCoinSource(1);
    fixture.Seconds(59.5);
    EXPECT_TRUE(trace.Calls("resourceEvent").empty());
    fixture.Seconds(1);
    EXPECT_EQ(trace.Calls("resourceEvent").size(), 1u);
}

}  // namespace
