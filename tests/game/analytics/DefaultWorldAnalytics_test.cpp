/*
 * Runs the shipped main scene from start-up past a minute of game time and compares the order of
 * service calls in the trace with the lines in the analytics file. The social service is replaced
 * by a new one writing to a local AnalyticsFile, while the other two are left at their defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/DataDirectory.h"
#include "game/analytics/AnalyticsFile.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/LocalSocialService.h"
#include "game/analytics/OutsideServices.h"
#include "game/composition/GameTypes.h"
#include "tests/game/analytics/AnalyticsLines.h"
#include "tests/support/JsonLines.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using analytics_test::AnalyticsLines;
using testing_support::RuntimeFixture;

// The default world starts the three services and reports a level-up through the manager the
// installer binds; the file holds exactly what the trace shows.
TEST(DefaultWorldAnalytics, StartsTheServicesAndWritesTheFileAsTheTraceShows) {
    const auto path = engine::DataDirectory::Get() / AnalyticsFile::FILE_NAME;
    // Lines left by an earlier run would make the file longer than the trace.
    std::filesystem::remove(path);
    AnalyticsFile file;
    LocalSocialService social(file);  // a fresh one: initialised by this run alone
    OutsideServices::Use(nullptr, nullptr, &social);
    AnalyticsLines trace;
    {
        RuntimeFixture fixture(GameRegistry());
        fixture.runtime().LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
        fixture.Get<AnalyticsManager>("Analytics").NewPlayerLevel(2);
        // No coins are moved during this time, so no resourceEvent is expected in the list below.
        fixture.Seconds(61);
    }
    // Done after the runtime is gone and before social is destroyed, so no pointer to it stays
    // behind.
    OutsideServices::Use(nullptr, nullptr, nullptr);

    std::vector<std::string> calls;
    for (const auto& line : trace.lines) {
        calls.push_back(line.at("sdk").get<std::string>() + "." +
                        line.at("call").get<std::string>());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "social.init", "social.activateApp", "social.logAppEvent",
                         "analytics.initialize", "attribution.setIsDebug", "attribution.initSDK",
                         "attribution.startSDK", "analytics.progressionEvent"}));
    EXPECT_EQ(trace.Calls("initSDK").at(0).at("devKeyGiven"), false);

    // Compares all lines in order, so one that is missing, added or moved on either side fails.
    EXPECT_EQ(testing_support::ReadJsonLines(path), trace.lines);
}

}  // namespace
