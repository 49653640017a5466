/*
 * Checks that coins earned and spent are summed over an interval of game time and then sent as
 * resource events, and that new player levels are sent as progression events. A test edits the
 * scene's JSON to choose the interval, moves coins through the EconomyManager and runs the world
 * forward by seconds or frames. What was sent is then read back from the trace lines, which must
 * be captured from before the world is loaded so that the call made at the start is seen too.
 */
#include "game/analytics/AnalyticsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/composition/GameTypes.h"
#include "game/trade/EconomyManager.h"
#include "tests/game/analytics/AnalyticsLines.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using analytics_test::AnalyticsLines;
using testing_support::RuntimeFixture;

// The default world with its analytics interval set; coins earned and spent through its coin
// manager.
std::unique_ptr<game_testing::MainSceneWorld> WorldWithInterval(std::optional<int> interval) {
    return std::make_unique<game_testing::MainSceneWorld>([interval](nlohmann::json& scene) {
        for (auto& object : scene["objects"]) {
            // Indexing a missing key with [] would add a null "components" to the object, so
            // objects without one are passed over and stay as they were.
            if (!object.contains("components")) {
                continue;
            }
            for (auto& c : object["components"]) {
                if (c["type"] == "AnalyticsManager") {
                    if (interval) {
                        c["eventSendFrequency_Seconds"] = *interval;
                    } else {
                        // Without the key the component falls back on its own default; erasing a
                        // key that is not there does nothing.
                        c.erase("eventSendFrequency_Seconds");
                    }
                }
            }
        }
    });
}

// The two pointers are null until Load has run and point into the world it made, so each test
// calls Load first.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    void Load(int interval) {
        fixture = WorldWithInterval(interval);
        analytics = &fixture->Get<AnalyticsManager>("Analytics");
        economy = &fixture->Get<EconomyManager>("Game");
    }

    // Declared before the world: members are destroyed in reverse order, so the trace writer and
    // the log capture outlive it.
    AnalyticsLines trace;
    engine::LogCapture log;
    std::unique_ptr<game_testing::MainSceneWorld> fixture;
    AnalyticsManager* analytics = nullptr;
    EconomyManager* economy = nullptr;
};

TEST_F(AnalyticsManagerTest, InitialisesTheServiceAtStartAndSendsNothingBeforeOneInterval) {
    Load(10);
    EXPECT_EQ(trace.Calls("initialize").size(), 1u);
    economy->IncreaseCoins(5);
    economy->ReduceCoinsWithoutSave(3);
    fixture->Seconds(9.9);
    EXPECT_TRUE(trace.Calls("resourceEvent").empty());
}

TEST_F(AnalyticsManagerTest, AnIntervalOfEarningsOnlySendsOneSourceEvent) {
    Load(10);
    economy->IncreaseCoins(7);
    economy->IncreaseCoins(5);
    fixture->Seconds(10.1);
    const auto sent = trace.Calls("resourceEvent");
    ASSERT_EQ(sent.size(), 1u);
    // Whole objects are compared, so a missing or extra member fails as well; 7 + 5 gives the
    // amount 12.
    EXPECT_EQ(sent[0], nlohmann::json::parse(R"({"sdk": "analytics", "call": "resourceEvent",
        "flowType": "source", "currency": "Coin", "amount": 12, "itemType": "NormalPlay",
        "itemId": "CoinNormalPlay"})"));
    EXPECT_TRUE(log.Contains("AN: source event - 12 - Coin-NormalPlay-CoinNormalPlay"));
}

TEST_F(AnalyticsManagerTest, EarningsAndSpendingAreSentApartAndTheSumsStartAgain) {
    Load(10);
    // Equal amounts on purpose: netted against each other they would come to 0, and the two
    // separate events would not show.
    economy->IncreaseCoins(10);
    economy->ReduceCoinsWithoutSave(10);
    fixture->Seconds(10.1);
    const auto sent = trace.Calls("resourceEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].at("flowType"), "source");
    EXPECT_EQ(sent[0].at("amount"), 10);
    EXPECT_EQ(sent[1].at("flowType"), "sink");
    EXPECT_EQ(sent[1].at("amount"), 10);
    EXPECT_TRUE(log.Contains("AN: sink event - 10 - Coin-NormalPlay-CoinNormalPlay"));

    // An interval without coins sends nothing; what comes after counts from 0.
    fixture->Seconds(10);
    EXPECT_EQ(trace.Calls("resourceEvent").size(), 2u);
    economy->ReduceCoinsWithoutSave(4);
    fixture->Seconds(10);
    ASSERT_EQ(trace.Calls("resourceEvent").size(), 3u);
    EXPECT_EQ(trace.Calls("resourceEvent")[2].at("amount"), 4);
}

TEST_F(AnalyticsManagerTest, SendsOncePerIntervalOfGameTimeAndNotWhileTheGameStandsStill) {
    Load(2);
    auto earnEveryFrame = [&](double seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames, as the division may land just
        // below it.
        for (int i = 0; i < static_cast<int>(seconds / RuntimeFixture::STEP + 0.5); ++i) {
            // A coin before every frame keeps each interval's sum above 0, so the number of events
            // equals the number of intervals that ended.
            economy->IncreaseCoins(1);
            fixture->Frames(1);
        }
    };
    earnEveryFrame(20);
    const auto afterTwenty = static_cast<int>(trace.Calls("resourceEvent").size());
    EXPECT_NEAR(afterTwenty, 10, 1);

    fixture->world().time().SetTimeScale(0.0f);
    // Were the wait counted in real time, these 30 seconds would bring about 15 more events.
    earnEveryFrame(30);
    EXPECT_EQ(static_cast<int>(trace.Calls("resourceEvent").size()), afterTwenty);

    fixture->world().time().SetTimeScale(1.0f);
    earnEveryFrame(10);
    EXPECT_NEAR(static_cast<int>(trace.Calls("resourceEvent").size()), afterTwenty + 5, 1);
}

TEST_F(AnalyticsManagerTest, EachLevelReachedSendsTheStartOfItsProgression) {
    Load(60);
    // No frame is run after loading, so these events go out within the call and don't wait for the
    // 60 second interval.
    analytics->NewPlayerLevel(5);
    analytics->NewPlayerLevel(12);
    const auto sent = trace.Calls("progressionEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], nlohmann::json::parse(R"({"sdk": "analytics", "call": "progressionEvent",
        "status": "start", "progression": "newPlayerLevel5", "score": 5})"));
    EXPECT_EQ(sent[1].at("progression"), "newPlayerLevel12");
    EXPECT_EQ(sent[1].at("score"), 12);
}

// A wait of 0 ends at the next frame: the sums go out once a frame, never in a loop.
TEST_F(AnalyticsManagerTest, AnIntervalOfZeroSendsOnceAFrame) {
    Load(0);
    for (int frame = 0; frame < 10; ++frame) {
        economy->IncreaseCoins(1);
        fixture->Frames(1);
    }
    const auto sent = trace.Calls("resourceEvent");
    EXPECT_NEAR(static_cast<int>(sent.size()), 10, 1);
    for (const auto& event : sent) {
        // Two frames summed together would give 2 here.
        EXPECT_EQ(event.at("amount"), 1);
    }
}

TEST(AnalyticsManagerData, TheIntervalIsSixtySecondsWhenTheSceneGivesNone) {
    AnalyticsLines trace;
    auto world = WorldWithInterval(std::nullopt);
    // One coin is enough, and needed: an interval without coins sends nothing. The checks then
    // fall at 59.5 and 60.5 seconds, on either side of the default.
    world->Get<EconomyManager>("Game").IncreaseCoins(1);
    world->Seconds(59.5);
    EXPECT_TRUE(trace.Calls("resourceEvent").empty());
    world->Seconds(1);
    EXPECT_EQ(trace.Calls("resourceEvent").size(), 1u);
}

}  // namespace
