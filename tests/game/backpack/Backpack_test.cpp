/*
 * Checks the backpack's counts, capacity and free space, and what it announces and saves when they
 * change. Carried fills the preference store, loads the default scene and exposes the live state
 * record, while a recorder collects events and saves as text lines. Tests compare the record for
 * values and the lines for the order of events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneDocument.h"
#include "game/backpack/BackpackManager.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/persistence/PreferenceStore.h"
#include "game/progression/UpgradeManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// The default world's backpack: 20 to start with, 10 more a backpack upgrade (first one costs 60).
struct Carried {
    // Declared before world so that it is already recording when the scene loads; the events of
    // the load itself would be missed otherwise.
    ui_testing::TraceRecorder trace{{"ui.text", "ui.fill", "panel", "analytics", "log", "sound"}};
    MainSceneWorld world;
    BackpackManager& backpack;
    BackpackDSSO& state;

    // Preset has to run before the scene loads, which the comma expression ensures; the nullptr
    // after it means the scene is not patched.
    Carried(int backpackBought, int jsp, int coins = 0)
        : world((Preset(backpackBought, jsp, coins), nullptr)),
          backpack(world.Get<BackpackManager>("Game")),
          state(Record(world)) {}
    static void Preset(int backpackBought, int jsp, int coins) {
        PreferenceStore::Instance().SetInt("BackpackUpLvl", backpackBought);
        PreferenceStore::Instance().SetInt("JSP", jsp);
        PreferenceStore::Instance().SetInt("COIN", coins);
        PreferenceStore::Instance().Save();
    }
    static BackpackDSSO& Record(MainSceneWorld& w) {
        return *dynamic_cast<BackpackDSSO*>(w.runtime().sceneDocument()->FindRecord("backpack"));
    }
    std::vector<std::string> BackpackEvents() const {
        std::vector<std::string> out;
        for (const std::string& l : trace.lines) {
            if (l.find(R"("source":"BackpackManager")") != std::string::npos) {
                // The 9 skips the characters of "event":" so that a line is cut down to the
                // event's name and arguments.
                out.push_back(l.substr(l.find(R"("event":")") + 9));
            }
        }
        return out;
    }
};

TEST(Backpack, LoadsItsCountsAndCapacityThenAnnouncesBoth) {
    Carried fresh(0, 0);
    EXPECT_EQ(fresh.state.Stones.size(), 3u);
    EXPECT_EQ(fresh.state.Capacity, 20);
    EXPECT_EQ(fresh.state.FreeSpace, 20);
    EXPECT_EQ(fresh.BackpackEvents(),
              (std::vector<std::string>{R"(OnCapacityUpgrade","args":[]})",
                                        R"(OnInitializationFinish","args":[]})"}));
}

TEST(Backpack, GrowsByOneStepAPurchaseAndSavesOneCountAtATime) {
    Carried full(2, 40, 100);
    // Two upgrades bought give 20 + 2 * 10 = 40, which the 40 stones fill exactly.
    EXPECT_EQ(full.state.Capacity, 40);
    EXPECT_EQ(full.state.FreeSpace, 0);
    full.world.Get<UpgradeManager>("Game").UnlockNext(UpgradeType::BackpackSpace);
    EXPECT_EQ(full.state.Capacity, 50);
    EXPECT_EQ(full.state.FreeSpace, 10);
    EXPECT_EQ(full.backpack.GetStoneCount(StoneType::JSP), 40) << "the stones stay";

    const std::size_t before = full.trace.lines.size();
    // Three stones leave with a single event, which carries the kind but no amount, followed by a
    // save of that one key; free space goes from 10 to 13.
    full.backpack.RemoveStone(StoneType::JSP, 3);
    std::vector<std::string> told(full.trace.lines.begin() + static_cast<long>(before),
                                  full.trace.lines.end());
    EXPECT_EQ(
        told,
        (std::vector<std::string>{
            R"(event {"source":"BackpackManager","event":"OnStoneRemovedFromBackpack","args":["JSP"]})",
            R"(save {"keys":["jsp"]})"}));
    EXPECT_EQ(full.state.FreeSpace, 13);

    full.backpack.SetStoneCount(StoneType::JSP, 5);
    EXPECT_EQ(full.state.FreeSpace, 13) << "only the count changes";
    // Still 40 - 3 = 37 from the removal: SetStoneCount does not write its 5 to the store.
    EXPECT_EQ(PreferenceStore::Instance().GetInt("JSP", -1), 37);
}

}  // namespace
