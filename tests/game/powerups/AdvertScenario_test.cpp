#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/ComposedScene.h"
#include "game/composition/GameTypes.h"
#include "tests/game/powerups/PowerupWorld.h"
#include "tests/support/JsonLines.h"

namespace {

using testing_support::ReadJsonLines;

// The runner on the default world with a gold pickaxe pickup 2.5 m east of the miner: the stick
// walks it there, the offer opens, its watch button is pressed by path at 1 s.
struct Outcome {
    nlohmann::json state;
    std::vector<nlohmann::json> trace;
};
Outcome RunFor(double seconds) {
    // A folder per test: ctest runs the tests of this file side by side.
    const auto dir = std::filesystem::path(GEM_BINARY_DIR) / "advert-scenario" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    nlohmann::json scene =
        engine::scene::ComposedScene::FromFile(GEM_ASSETS_DIR "/scenes/main.json").json;
    scene["project"] = GEM_ASSETS_DIR "/project.json";
    powerup_testing::AddPickupEast(scene);
    std::ofstream(dir / "main.json") << scene.dump();
    std::ofstream(dir / "watch.json") << R"([{"at": 0, "stick": [1, 0]},
        {"at": 0.5, "stick": [0, 0]},
        {"at": 1.0, "press": "Loot UI/Gold Axe Offer/Card/Watch"}])";

    engine::HeadlessOptions options;
    options.scene = dir / "main.json";
    options.seconds = seconds;
    options.script = dir / "watch.json";
    options.trace = (dir / "trace.jsonl").string();
    options.state = true;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(engine::HeadlessRunner(GameRegistry()).Run(options, out, err), 0) << err.str();
    return {nlohmann::json::parse(out.str()), ReadJsonLines(dir / "trace.jsonl")};
}

TEST(AdvertScenario, TheStateShowsTheAdvertPlayingAndTheWorldFrozen) {
    const Outcome run = RunFor(3.0);
    EXPECT_EQ(run.state["advert"],
              nlohmann::json({{"playing", true}, {"powerUp", "goldAxe"}, {"secondsLeft", 3}}));
    EXPECT_EQ(run.state["time"]["scale"], 0.0);
    EXPECT_NEAR(run.state["time"]["game"].get<double>(), 1.0, 0.02) << "game time stopped at 1 s";
}

// The trace tells the advert's start (power-up, seconds) and end, each with its time scale line;
// game time stands still in between.
TEST(AdvertScenario, TheTraceTellsTheAdvertAndTheTimeScale) {
    const Outcome run = RunFor(7.0);
    std::vector<nlohmann::json> told;
    for (const auto& line : run.trace) {
        if (line["kind"] == "advert" || line["kind"] == "time") {
            told.push_back(line);
        }
    }
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0]["action"], "start");
    EXPECT_EQ(told[0]["powerUp"], "goldAxe");
    EXPECT_EQ(told[0]["seconds"], 5);
    EXPECT_EQ(told[1]["scale"], 0.0);
    EXPECT_EQ(told[2]["action"], "end");
    EXPECT_EQ(told[3]["scale"], 1.0);
    EXPECT_EQ(told[2]["t"], told[0]["t"]) << "no game time passes during the advert";
    // 300 steps of 1/60 s, the first in the frame of the press, whose tween phase is still to come.
    EXPECT_EQ(told[2]["frame"].get<int>() - told[0]["frame"].get<int>(), 299);
    EXPECT_EQ(run.state["advert"],
              nlohmann::json({{"playing", false}, {"powerUp", nullptr}, {"secondsLeft", nullptr}}));
    EXPECT_EQ(run.state["time"]["scale"], 1.0);
}

}  // namespace
