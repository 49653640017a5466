/*
 * Checks how SocialManager drives a social service: initialising it when the scene is created,
 * activating the app, and stopping game time while the service covers the game. Each case hands
 * its service to OutsideServices before it loads the scene, so that the service is in place when
 * the manager is created. Results are read from the trace of service calls and from the captured
 * log, which are compared in order.
 */
#include "game/analytics/SocialManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsFile.h"
#include "game/analytics/LocalSocialService.h"
#include "game/analytics/OutsideServices.h"
#include "game/composition/GameTypes.h"
#include "tests/game/analytics/AnalyticsLines.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using analytics_test::AnalyticsLines;
using testing_support::RuntimeFixture;

constexpr const char* SCENE = R"({"objects": [{"name": "Services", "components": [
    {"type": "SocialManager"}]}]})";

// A service whose initialisation ends without it being initialised.
class FailingSocialService : public ISocialService {
public:
    // Stays false after Init has called back. Init reports nothing else, so this answer is the
    // only sign of failure a caller gets.
    bool IsInitialized() const override { return false; }
    void Init(InitDelegate onInitComplete, HideDelegate, std::optional<std::string_view>) override {
        onInitComplete();
    }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(std::string_view, std::optional<float>, const Parameters*) override {}
    int activations = 0;
};

class SocialManagerTest : public ::testing::Test {
protected:
    // Withdraws the service before the members are destroyed: `social` dies with this fixture,
    // while OutsideServices is reached statically and outlives it.
    void TearDown() override { OutsideServices::Use(nullptr, nullptr, nullptr); }

    AnalyticsFile file;
    LocalSocialService social{file};
    AnalyticsLines trace;
    engine::LogCapture log;
};

std::vector<std::string> Calls(const AnalyticsLines& trace) {
    std::vector<std::string> calls;
    for (const auto& line : trace.lines) {
        calls.push_back(line.at("call"));
    }
    return calls;
}

TEST_F(SocialManagerTest, InitialisesAtCreationThenActivatesAndAnnouncesTheApp) {
    OutsideServices::Use(nullptr, nullptr, &social);
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(SCENE);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(Calls(trace), (std::vector<std::string>{"init", "activateApp", "logAppEvent"}));
    EXPECT_EQ(trace.lines[2], nlohmann::json::parse(R"({"sdk": "social", "call": "logAppEvent",
        "event": "App initialized and activated", "valueToSum": null, "parameters": null})"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"SO: InitCallback called",
                                                     "SO: App initialized and activated "}));

    // A scene loaded again only activates the app.
    trace.lines.clear();
    // `social` is still initialised from the first load, so neither "init" nor the announcement
    // event is expected again.
    fixture.Load(SCENE);
    EXPECT_EQ(Calls(trace), std::vector<std::string>{"activateApp"});
}

TEST_F(SocialManagerTest, AFailedInitialisationIsLoggedAndTheGameGoesOn) {
    FailingSocialService failing;
    OutsideServices::Use(nullptr, nullptr, &failing);
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(SCENE);
    fixture.Frames(3);
    EXPECT_EQ(failing.activations, 0);
    // Stops the case if the second line is missing, so that index 1 below stays in range.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1], "SO: Failed to initialize the social service");
}

TEST_F(SocialManagerTest, TheGameStandsStillWhileTheServiceCoversIt) {
    OutsideServices::Use(nullptr, nullptr, &social);
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(SCENE);
    auto& manager = fixture.Get<SocialManager>("Services");
    // The argument says whether the game is shown: false stops time, so 30 frames leave the clock
    // at exactly 0.0, and true brings the scale back to 1.
    manager.OnHideGame(false);
    fixture.Frames(30);
    EXPECT_EQ(fixture.world().time().time(), 0.0);
    manager.OnHideGame(true);
    EXPECT_EQ(fixture.world().time().timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("SO: OnHideGame called"));
}

}  // namespace
