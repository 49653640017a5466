/*
 * Plays one scripted visit to the shop through the headless runner, in the test's own process, and
 * checks it from two sides. Saved progress goes into the preference store first, because the run
 * starts from it. The run then leaves a trace file, which is cut down to short strings and
 * compared in order with a full expected list, and a final state as JSON, which confirms where the
 * coins, levels, panel and miner ended up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/HeadlessRunner.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/PreferenceStore.h"
#include "tests/support/JsonLines.h"

namespace {

using testing_support::ReadJsonLines;

// With 100 coins saved the miner walks into the shop at (-7.4, 0, 0.5) and stops; the script
// presses the shop's buttons by path as a finger would: the magnet (40), the backpack (50), the
// magnet again (90, too dear with 10 left: only the click), the HUD's settings button under the
// open panel (its background takes the press: nothing happens), close. It walks out and back in,
// and the shop opens again with the new prices.
TEST(ShopScenario, TheMinerWalksIntoTheShopBuysWhatItCanAffordClosesAndComesBack) {
    const auto dir = std::filesystem::path(GEM_BINARY_DIR) / "shop-scenario";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the runner opens it. The stick keeps its last value until the next entry, hence the
    // explicit zeros that stop the miner.
    std::ofstream(dir / "shop.json") << R"([{"at": 0.1, "stick": [-1, 0]},
        {"at": 1.4, "stick": [0, 0]},
        {"at": 2.0, "press": "Shop UI/Panel/Magnet/Buy"},
        {"at": 2.2, "press": "Shop UI/Panel/Backpack/Buy"},
        {"at": 2.4, "press": "Shop UI/Panel/Magnet/Buy"},
        {"at": 2.5, "press": "HUD/Settings Button"},
        {"at": 2.6, "press": "Shop UI/Panel/Close"},
        {"at": 3.0, "stick": [1, 0]},
        {"at": 3.6, "stick": [-1, 0]},
        {"at": 4.2, "stick": [0, 0]}])";
    // The upgrade keys count steps bought, not levels: 0 shows as Level 1. All three are set so
    // that nothing left in the store by an earlier run can change the prices.
    PreferenceStore::Instance().SetInt("COIN", 100);
    PreferenceStore::Instance().SetInt("MagnetUpLvl", 0);
    PreferenceStore::Instance().SetInt("BackpackUpLvl", 0);
    ASSERT_TRUE(PreferenceStore::Instance().Save());

    engine::HeadlessOptions options;
    options.scene = GEM_ASSETS_DIR "/scenes/main.json";
    options.seconds = 4.5;
    options.script = dir / "shop.json";
    options.trace = (dir / "trace.jsonl").string();
    // Asks for the closing state on the output stream, which is parsed after the trace check.
    options.state = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(engine::HeadlessRunner(GameRegistry()).Run(options, out, err), 0) << err.str();

    // What a player sees and hears after walking in, in order: clicks, sounds, labels, panels.
    std::vector<std::string> seen;
    for (const auto& line : ReadJsonLines(dir / "trace.jsonl")) {
        const std::string kind = line["kind"];
        if (kind == "ui.click") {
            seen.push_back("click " + line["button"].get<std::string>());
        } else if (kind == "sound") {
            seen.push_back("sound " + line["type"].get<std::string>());
        } else if (kind == "panel") {
            seen.push_back(std::string(line["shown"] ? "show " : "hide ") +
                           line["type"].get<std::string>());
        } else if (kind == "ui.text" && line["tag"] != "Coin" && line["frame"] != 0) {
            // Labels written in frame 0 belong to the start of the game, not to the visit. The
            // coin label is left out too; the balance is checked in the final state instead.
            seen.push_back(line["tag"].get<std::string>() + " " + line["value"].get<std::string>());
        }
    }
    // Entering rewrites all six labels before the panel is shown, so they precede "show shop" both
    // here and on the second visit.
    const std::vector<std::string> labelsAtFirst = {
        "MagnetGives bigger magnet", "MagnetCost 40",   "MagnetLevel Level 1",
        "BackpackGives +10 space",   "BackpackCost 50", "BackpackLevel Level 1"};
    std::vector<std::string> expected = labelsAtFirst;
    // The refused third buy leaves only its click and the UI sound. The backpack's step adds 10
    // places, and its counter reads 0/30 before the buy sound. On closing, the panel hides before
    // the click sounds.
    for (const char* line : {"show shop",
                             "click Shop UI/Panel/Magnet/Buy",
                             "sound UI",
                             "sound Buy",
                             "MagnetGives bigger magnet",
                             "MagnetCost 90",
                             "MagnetLevel Level 2",
                             "click Shop UI/Panel/Backpack/Buy",
                             "sound UI",
                             "BackpackText 0/30",
                             "sound Buy",
                             "BackpackGives +10 space",
                             "BackpackCost 120",
                             "BackpackLevel Level 2",
                             "click Shop UI/Panel/Magnet/Buy",
                             "sound UI",
                             "click Shop UI/Panel/Close",
                             "hide shop",
                             "sound UI",
                             "MagnetGives bigger magnet",
                             "MagnetCost 90",
                             "MagnetLevel Level 2",
                             "BackpackGives +10 space",
                             "BackpackCost 120",
                             "BackpackLevel Level 2",
                             "show shop"}) {
        expected.emplace_back(line);
    }
    // Comparing the whole list also proves what did not happen: a settings press that got through
    // would add a click line and fail here.
    EXPECT_EQ(seen, expected);

    const auto state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["shop"]["shown"], true);
    // 100 - 40 - 50 = 10; the refused buy took nothing.
    EXPECT_EQ(state["coins"], 10);
    EXPECT_EQ(state["upgrades"]["MagnetRadius"]["level"], 2);
    EXPECT_EQ(state["upgrades"]["BackpackSpace"]["level"], 2);
    // The stick is released at 4.2 s, leaving 0.3 s of the 4.5 s run for the miner to stop.
    EXPECT_EQ(state["miner"]["running"], false);
}

}  // namespace
