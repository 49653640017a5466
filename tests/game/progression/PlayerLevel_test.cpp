/*
 * Checks how granted experience turns into levels, which events announce the change and what gets
 * saved. The tests put a level and experience into the preference store first and then build the
 * world with a short experience table, so the level manager starts from that state. A trace
 * recorder turns events and saves into text lines, and the manager's lines are compared in exact
 * order; the table-driven test also checks the final level and experience.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/PreferenceStore.h"
#include "game/progression/PlayerLevelManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// One row of the table: the state to load, the grants given one after another, and the outcome. An
// empty `told` demands that the grants raise no event and write nothing.
struct LevelCase {
    const char* name;
    int savedLevel;
    int savedXp;
    std::vector<int> grants;
    // What the level manager raised and what was saved, in order, after the start.
    std::vector<std::string> told;
    int level;
    int xp;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerLevel : public ::testing::TestWithParam<LevelCase> {};

// `args` goes in as raw JSON. For a level increase it holds the new level, that level's
// requirement and the experience carried into it, as in [2,20,15].
std::string Event(const std::string& name, const std::string& args) {
    return R"(event {"source":"PlayerLevelManager","event":")" + name + R"(","args":[)" + args +
           "]}";
}
// The trace spells keys in lower case, so the preference set as "Lvl" is expected here as "lvl".
std::string Saved(const std::string& keys) {
    return R"(save {"keys":[)" + keys + "]}";
}

// The experience table [0, 10, 20, 30]: levels 1 to 3, 3 the highest.
TEST_P(PlayerLevel, CarriesTheSurplusIntoTheNextLevelAndStopsAtTheTop) {
    const LevelCase& c = GetParam();
    PreferenceStore::Instance().SetInt("Lvl", c.savedLevel);
    PreferenceStore::Instance().SetInt("Xp", c.savedXp);
    // Writes the preset before recording starts, so the save lines compared below come from the
    // manager.
    PreferenceStore::Instance().Save();
    // The kinds listed here are left out of the trace.
    ui_testing::TraceRecorder trace({"sound", "ui.text", "ui.fill", "panel", "analytics", "mine"});
    MainSceneWorld world([](nlohmann::json& scene) {
        scene["records"]["playerLevelSettings"]["XpLevel"] = {0, 10, 20, 30};
    });
    auto& level = world.Get<PlayerLevelManager>("Game");
    // Starting the world already announces the loaded level, so the lines before this index are
    // skipped.
    const std::size_t started = trace.lines.size();
    // No frame runs between grants: the events and the save must happen inside the call itself.
    for (int xp : c.grants) {
        level.OnMineDestroyed(xp);
    }
    std::vector<std::string> told;
    for (std::size_t i = started; i < trace.lines.size(); ++i) {
        const std::string& line = trace.lines[i];
        if (line.find("PlayerLevelManager") != std::string::npos || line.rfind("save ", 0) == 0) {
            told.push_back(line);
        }
    }
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(level.Level(), c.level);
    EXPECT_EQ(level.XP(), c.xp);
}

const std::string XP = "OnPlayerXPIncrease";
const std::string UP = "OnPlayerLevelIncrease";
const std::string MAX = "OnPlayerMaxLevel";

// In SurplusCarriedThenTheTop, 25 at level 1 pays the 10 and leaves 15 at level 2; 5 more make the
// 20 needed, giving level 3 with 0. A save names only the keys whose value changed, so
// ExactlyTheRequirement, with experience 0 before and after, lists just the level.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerLevel,
    ::testing::Values(
        // A level-up is one write: the new level with the experience it starts with.
        LevelCase{"ExactlyTheRequirement",
                  1,
                  0,
                  {10},
                  {Event(UP, "[2,20,0]"), Event(XP, "0"), Saved(R"("lvl")")},
                  2,
                  0},
        LevelCase{"SurplusCarriedThenTheTop",
                  1,
                  0,
                  {25, 5},
                  {Event(UP, "[2,20,15]"), Event(XP, "15"), Saved(R"("lvl","xp")"),
                   Event(UP, "[3,30,0]"), Event(XP, "0"), Event(MAX, "3"), Saved(R"("lvl","xp")")},
                  3,
                  0},
        LevelCase{"TheTopAtOnce",
                  2,
                  0,
                  {25},
                  {Event(UP, "[3,30,5]"), Event(XP, "5"), Event(MAX, "3"), Saved(R"("lvl","xp")")},
                  3,
                  5},
        LevelCase{"BelowTheRequirement", 1, 0, {9}, {Event(XP, "9"), Saved(R"("xp")")}, 1, 9},
        LevelCase{"NothingCountsAtTheTop", 3, 7, {50, 1}, {}, 3, 7},
        // A level past the table (a damaged file) plays at the top instead of reading past it.
        LevelCase{"SavedLevelPastTheTable", 9, 2, {5}, {}, 3, 2},
        // Below 1 every rock would stay locked for good: it plays at level 1, and the first write
        // carries level 1 in place of the damaged one.
        LevelCase{"SavedLevelZero", 0, 0, {9}, {Event(XP, "9"), Saved(R"("lvl","xp")")}, 1, 9},
        LevelCase{"SavedLevelBelowZero",
                  -3,
                  0,
                  {10},
                  {Event(UP, "[2,20,0]"), Event(XP, "0"), Saved(R"("lvl")")},
                  2,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerLevel, StartsWithTheLoadedTripleAndTheTopWhenSavedThere) {
    PreferenceStore::Instance().SetInt("Lvl", 3);
    PreferenceStore::Instance().SetInt("Xp", 4);
    // Must exist before the world, because the events under test are raised while the world
    // starts.
    ui_testing::TraceRecorder trace;
    MainSceneWorld world([](nlohmann::json& scene) {
        scene["records"]["playerLevelSettings"]["XpLevel"] = {0, 10, 20, 30};
    });
    std::vector<std::string> told;
    for (const std::string& line : trace.lines) {
        if (line.find(R"("source":"PlayerLevelManager")") != std::string::npos) {
            told.push_back(line);
        }
    }
    EXPECT_EQ(told, (std::vector<std::string>{Event(UP, "[3,30,4]"), Event(MAX, "3")}));
}

}  // namespace
