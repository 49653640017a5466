/*
 * Runs the built game as a separate process and judges it by the files it leaves behind. A stick
 * script and preset store values go into a temporary directory, the simulation runs on them, and
 * its trace and final state come back as JSON. The trace is boiled down to a list of short strings
 * that must match in full and in order, and the state covers some of what that list drops. The
 * presets have to be stored before the simulation, which is given the same data directory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/JsonLines.h"

namespace {

// With both gates paid and seed 2, the gold pickaxe's pickup comes out at 75 s on the first
// island, 3.9 m south-east of the start, the long one on the second island.
constexpr const char* TOUR = R"([
 {"at": 75.2, "stick": [0.671, -0.741]},
 {"at": 75.85, "stick": [0, 0]},
 {"at": 76.5, "press": "Loot UI/Gold Axe Offer/Card/Watch"},
 {"at": 82.0, "stick": [0.96, -0.28]},
 {"at": 82.45, "stick": [0, 0]},
 {"at": 86.0, "stick": [-0.96, 0.28]},
 {"at": 87.0, "stick": [0, 0]},
 {"at": 113.0, "stick": [-1, 0]},
 {"at": 114.2, "stick": [0, 0]}
])";

// A file that cannot be opened gives an empty string, which the JSON parser rejects with an
// exception, so a missing state file still fails the test.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The headless runner from a fresh start with the gates open: the miner walks onto the gold
// pickup, watches its advert (the world frozen while it counts down), empties a rock in one hit,
// lets the power-up run out, and meets the locked quartz rock.
TEST(PowerupTour, TheGoldPickaxeFromPickupToItsEndAndALockedRock) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gemisles-powerup-tour-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    // The unnamed stream closes at the end of this statement, so the script is written out before
    // the runner starts.
    std::ofstream(dir / "script.json") << TOUR;
    const std::string gemisles = GEM_GEMISLES_BINARY;
    const std::string data = " --data-dir " + (dir / "data").string();
    for (const char* preset : {"BridgeOneRem int:0", "BridgeTwoRem int:0"}) {
        ASSERT_EQ(std::system((gemisles + " store set " + preset + data + " >/dev/null").c_str()),
                  0);
    }
    // The script aims at the pickup place that seed 2 gives, so the two change together. Its last
    // entry is at 114.2 s, which leaves 3.8 s of the 118 for the end to play out.
    const std::string command =
        gemisles +
        " sim --scene " GEM_ASSETS_DIR "/scenes/main.json --seed 2 --seconds 118 --state" + data +
        " --script " + (dir / "script.json").string() + " --trace " +
        (dir / "trace.jsonl").string() + " >" + (dir / "state.json").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The happenings of the tour, in order, with the game time of each.
    std::vector<std::string> told;
    double advertStart = -1.0;
    for (const nlohmann::json& line : testing_support::ReadJsonLines(dir / "trace.jsonl")) {
        const std::string kind = line["kind"];
        std::string what;
        if (kind == "panel" && line["type"] != "shop") {
            what = "panel " + line["type"].get<std::string>() +
                   (line["shown"].get<bool>() ? " shown" : " hidden");
        } else if (kind == "advert" || kind == "time" || kind == "ui.click") {
            // The line is const, so a copy is stripped of its frame and time; what is left does
            // not shift with small changes in timing. The dump is compact with its keys in
            // alphabetical order, and the expected strings have to be written the same way.
            nlohmann::json members = line;
            for (const char* key : {"frame", "t", "kind"}) {
                members.erase(key);
            }
            what = kind + " " + members.dump();
            // Clicks and time lines come through here too; the default stands in where a line has
            // no "action", since indexing a const object by a missing key is not allowed.
            if (line.value("action", "") == "start") {
                advertStart = line["t"];
            } else if (line.value("action", "") == "end") {
                EXPECT_EQ(line["t"].get<double>(), advertStart) << "game time stood still";
            }
        } else if (kind == "ui.text" && line["tag"] == "AdTime") {
            what = "countdown " + line["value"].get<std::string>();
        } else if (kind == "mine" && line["rock"] == "Rocks/Rock JSP 3" &&
                   line["event"] != "regenerated") {
            what = "JSP 3 " + line["event"].get<std::string>() + " hp " + line["hp"].dump();
        } else if (kind == "event" && line["source"] == "MineHitAreaCollisionDetector") {
            what = line["event"] == "OnPlayerEnteredHitArea" ? "entered a rock's area"
                                                             : "left a rock's area";
        } else if (kind == "event" && line["source"] == "PickaxeShapeManager" &&
                   line["event"] != "OnTimerUpdate") {
            what = line["event"].get<std::string>() + " " + line["args"].dump();
        }
        if (!what.empty()) {
            told.push_back(what);
        }
    }
    // The match covers the whole list, so an extra or repeated happening fails it as much as a
    // missing one. Hits on rocks other than JSP 3 are not in the list, so the closing entry alone
    // does not show that the last rock was left alone.
    EXPECT_THAT(told, ::testing::ElementsAre(
                          R"(OnTypeChanged ["normalT"])", "panel goldAxeLoot shown",
                          R"(ui.click {"button":"Loot UI/Gold Axe Offer/Card/Watch"})",
                          R"(advert {"action":"start","powerUp":"goldAxe","seconds":5})",
                          "countdown 5", "panel ad shown", R"(time {"scale":0})", "countdown 4",
                          "countdown 3", "countdown 2", "countdown 1", "countdown 0",
                          R"(advert {"action":"end","powerUp":"goldAxe"})", R"(time {"scale":1})",
                          "panel ad hidden", R"(OnTypeChanged ["goldT"])",
                          R"(OnTimerStart ["goldAxe"])", "panel goldPickaxeBarGO shown",
                          "panel goldAxeLoot hidden", "entered a rock's area", "JSP 3 hit hp 0",
                          "JSP 3 empty hp 0", "left a rock's area", R"(OnTypeChanged ["normalT"])",
                          R"(OnLootEffectEnd ["goldAxe"])", "panel goldPickaxeBarGO hidden",
                          R"(OnTimerEnd ["goldAxe"])", "entered a rock's area"));

    const nlohmann::json state = nlohmann::json::parse(Read(dir / "state.json"));
    EXPECT_EQ(state["pickaxe"]["type"], "normalT");
    EXPECT_FALSE(state["pickups"]["goldAxe"]["shown"].get<bool>());
    EXPECT_GT(state["pickups"]["goldAxe"]["cooldownLeft"].get<float>(), 60.0f)
        << "its cooldown started again when the power-up ran out";
    for (const nlohmann::json& rock : state["rocks"]) {
        if (rock["path"] == "Rocks/Rock QRZ 1") {
            EXPECT_TRUE(rock["locked"].get<bool>());
            // This is where a hit on the locked rock would show, as its mining lines were dropped
            // from the list.
            EXPECT_EQ(rock["hp"], 6);
        }
    }
    EXPECT_FALSE(state["miner"]["swinging"].get<bool>()) << "standing at the locked rock";
    // Reached after failed EXPECTs as well, but a failed ASSERT returns earlier and leaves the
    // directory behind.
    std::filesystem::remove_all(dir);
}

}  // namespace
