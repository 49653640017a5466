#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/HeadlessRunner.h"
#include "game/composition/GameTypes.h"
#include "tests/support/JsonLines.h"

namespace {

using testing_support::ReadJsonLines;

// The miner walks into the first rock and stays: it swings, the rock takes hits spaced by the
// swing, gives two stones a hit from the pool, empties once per round with one grant of
// experience, regenerates, and after the third emptying the level goes up and is saved; the magnet
// pulls in what the backpack has room for.
TEST(MiningScenario, TheMinerWalksIntoARockAndMinesItEmptyAgainAndAgain) {
    const auto dir = std::filesystem::path(GEM_BINARY_DIR) / "mining-scenario";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "walk.json") << R"([{"at": 0.2, "stick": [0.82, 0.57]},
                                             {"at": 1.3, "stick": [0, 0]}])";
    engine::HeadlessOptions options;
    options.scene = GEM_ASSETS_DIR "/scenes/main.json";
    options.seconds = 30.0;
    options.script = dir / "walk.json";
    options.trace = (dir / "trace.jsonl").string();
    options.state = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(engine::HeadlessRunner(GameRegistry()).Run(options, out, err), 0) << err.str();

    std::vector<double> hits;
    int stones = 0;
    int emptied = 0;
    int regenerated = 0;
    int grants = 0;
    bool levelSaved = false;
    for (const auto& line : ReadJsonLines(dir / "trace.jsonl")) {
        if (line["kind"] == "mine") {
            EXPECT_EQ(line["rock"], "Rocks/Rock JSP 1") << "no other rock is touched";
            if (line["event"] == "hit") {
                hits.push_back(line["t"].get<double>());
                stones += line["stones"].get<int>();
            }
            emptied += line["event"] == "empty" ? 1 : 0;
            regenerated += line["event"] == "regenerated" ? 1 : 0;
        } else if (line["kind"] == "event" && line["event"] == "OnPlayerXPIncrease") {
            ++grants;
        } else if (line["kind"] == "save") {
            for (const auto& key : line["keys"]) {
                levelSaved = levelSaved || key == "lvl";
            }
        }
    }
    ASSERT_GE(hits.size(), 15u);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], 0.45 - 1e-6) << "hit " << i << " within the cooldown";
    }
    EXPECT_EQ(stones, 2 * static_cast<int>(hits.size()));
    EXPECT_EQ(emptied, 3);
    EXPECT_EQ(grants, emptied);
    EXPECT_GE(regenerated, 2);
    EXPECT_TRUE(levelSaved);

    const auto state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["level"]["level"], 2);
    EXPECT_EQ(state["level"]["xp"], 2) << "three grants of 4 less the 10 that level 1 needs";
    // The magnet took in what the backpack had room for; the rest lie on the ground.
    const int carried = state["backpack"]["JSP"].get<int>();
    EXPECT_EQ(carried,
              state["backpack"]["capacity"].get<int>() - state["backpack"]["freeSpace"].get<int>());
    EXPECT_GT(carried, 0);
    EXPECT_EQ(state["pool"]["StoneLoot_JSP"]["active"].get<int>() + carried, stones);
}

}  // namespace
