/*
 * Plays the default scene headless with a stick held from time 0 and checks the final state that
 * the run prints. The helper writes the script, runs it and parses the output, so every push
 * direction gets a run of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/HeadlessRunner.h"
#include "game/composition/GameTypes.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the default scene headless with one held stick and returns the final state.
nlohmann::json RunWithStick(float x, float y, double seconds) {
    const testing_support::TempDir temp;
    const std::filesystem::path& dir = temp.Path();
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the runner reads it.
    std::ofstream(dir / "script.json") << "[{\"at\": 0, \"stick\": [" << x << ", " << y << "]}]";
    engine::HeadlessOptions options;
    options.scene = GEM_ASSETS_DIR "/scenes/main.json";
    options.seconds = seconds;
    options.script = dir / "script.json";
    options.state = true;
    std::ostringstream out, err;
    const int status = engine::HeadlessRunner(GameRegistry()).Run(options, out, err);
    EXPECT_EQ(status, 0) << err.str();
    return nlohmann::json::parse(out.str());
}

TEST(MinerOnIsland, WalksTurnsAndStaysOnTheIslandWhenPushedAtItsEdge) {
    const auto walked = RunWithStick(1, 0, 1.0);
    const auto& miner = walked["miner"];
    EXPECT_TRUE(miner["running"].get<bool>());
    EXPECT_NEAR(miner["heading"].get<float>(), 90.0f, 1.0f);
    EXPECT_GT(miner["position"][0].get<float>(), 4.0f);

    // The plateau is 20 by 16; pushed against its rim the miner stays well inside it.
    for (const auto& [x, y] :
         {std::pair{1.0f, 0.0f}, {0.7f, 0.7f}, {-1.0f, -0.3f}, {0.0f, -1.0f}}) {
        const auto pushed = RunWithStick(x, y, 10.0);
        const float px = pushed["miner"]["position"][0].get<float>();
        const float py = pushed["miner"]["position"][1].get<float>();
        const float pz = pushed["miner"]["position"][2].get<float>();
        // On an ellipse with half axes 10 and 8 this sum is 1. With z at 0, x = 9 gives 0.81 and
        // passes, while x = 9.5 gives 0.9025 and fails.
        EXPECT_LT((px / 10) * (px / 10) + (pz / 8) * (pz / 8), 0.9f) << x << ", " << y;
        EXPECT_NEAR(py, 0.0f, 0.1f) << "the miner stands on the island";
    }
}

}  // namespace
