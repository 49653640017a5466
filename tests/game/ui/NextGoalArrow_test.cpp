/*
 * Starts the default world from saved progress and checks which goal the arrow picks and where it
 * points. A full backpack leads to the exchange; failing that, coins that cover what the next
 * closed gate still needs lead to that gate; failing that, coins for the cheapest step left lead
 * to the shop, and otherwise the arrow is hidden. Progress must reach PreferenceStore before
 * Play's base class builds the world, and the goal is read after at least one frame. The table
 * tries these rules and their limits from a fresh start, while the last test changes coins, gates
 * and upgrades in a running world.
 */
#include "game/ui/NextGoalArrow.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/persistence/PreferenceStore.h"
#include "game/trade/BridgesManager.h"
#include "tests/game/trade/StickPlayer.h"

namespace {

constexpr const char* ARROW = "Next Goal Arrow";
constexpr const char* FIRST_GATE = "Gate 0-1/Pay Area";
constexpr const char* SECOND_GATE = "Gate 1-2/Pay Area";

// Saved progress the default world starts from: its backpack holds 20, its gates cost 150 and
// 400, its ladders' steps cost 40, 90, 160 (magnet) and 50, 120, 220 (backpack).
struct Progress {
    int coins = 0;
    int jsp = 0;
    // Steps already bought on each ladder; with three prices to a ladder, 3 is the top.
    int magnetSteps = 0;
    int backpackSteps = 0;
    // What is still owed, not the price: 150 is an untouched first gate, 0 an open one.
    int firstGateLeft = 150;
    int secondGateLeft = 400;

    // Writes every field, defaults included, so that a case does not depend on values an earlier
    // one left in the store.
    void Preset() const {
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt("COIN", coins);
        store.SetInt("JSP", jsp);
        store.SetInt("MagnetUpLvl", magnetSteps);
        store.SetInt("BackpackUpLvl", backpackSteps);
        store.SetInt("BridgeOneRem", firstGateLeft);
        store.SetInt("BridgeTwoRem", secondGateLeft);
        store.Save();
    }
};

// The default world played from `progress`, with its arrow.
struct Play : trade_testing::StickPlayer {
    // Used as Play(Play::Preset(progress)): the argument is evaluated before any base or member is
    // constructed, so the progress is stored before StickPlayer sets up the world. The returned 0
    // carries no meaning.
    static int Preset(const Progress& progress) {
        progress.Preset();
        return 0;
    }
    explicit Play(int) {}

    // Both references point into the world owned by the base class, which is constructed before
    // them and destroyed after them.
    NextGoalArrow& arrow = world.Get<NextGoalArrow>(ARROW);
    engine::Transform& shape = world.Object(std::string(ARROW) + "/Arrow").transform();

    nlohmann::json State() const {
        nlohmann::json state;
        arrow.ReportState(state);
        return state;
    }
    // Whether the arrow shows, lies ahead of the miner's feet and points at `target` on the ground.
    ::testing::AssertionResult PointsAt(const char* target) {
        if (!shape.gameObject().activeInHierarchy()) {
            return ::testing::AssertionFailure() << "the arrow is hidden";
        }
        const glm::vec3 to = world.Object(target).transform().position() - miner.position();
        // Height is dropped, so only the direction on the ground counts. The miner must not stand
        // exactly on the target, where there is no direction to normalise.
        const glm::vec2 wanted = glm::normalize(glm::vec2(to.x, to.z));
        const glm::vec3 forward = shape.forward();
        const glm::vec3 offset = shape.position() - miner.position();
        // The projection of the arrow's offset on the wanted direction: positive ahead of the
        // miner, negative behind.
        const float along = glm::dot(glm::vec2(offset.x, offset.z), wanted);
        // A dot product of 0.999 allows a turn of about 2.6 degrees, and the arrow must lie 1 to
        // 2.5 units ahead.
        if (glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)), wanted) < 0.999f ||
            along < 1.0f || along > 2.5f) {
            return ::testing::AssertionFailure()
                   << "the arrow lies " << along << " m ahead, turned away from " << target;
        }
        return ::testing::AssertionSuccess();
    }
};

// One row of the table: the saved progress and the goal it must lead to. Fields of progress that a
// row leaves out keep the defaults of a new game.
struct GoalCase {
    const char* name;
    Progress progress;
    NextGoalArrow::Goal goal;
    const char* target;  // what the arrow points at; null when hidden
};

void PrintTo(const GoalCase& c, std::ostream* os) {
    *os << c.name;
}

class NextGoal : public ::testing::TestWithParam<GoalCase> {};

TEST_P(NextGoal, IsTheFirstOfExchangeGateShopThatTheMinerCanUse) {
    const GoalCase& c = GetParam();
    Play play(Play::Preset(c.progress));
    play.world.Frames(2);
    EXPECT_EQ(play.arrow.goal(), c.goal);
    const nlohmann::json state = play.State();
    // With no goal, the reported state, the component and the scene object must all agree that
    // nothing is shown.
    if (c.goal == NextGoalArrow::Goal::None) {
        EXPECT_TRUE(state["nextGoal"].is_null()) << state;
        EXPECT_FALSE(play.arrow.shown());
        EXPECT_FALSE(play.shape.gameObject().activeInHierarchy());
    } else {
        EXPECT_EQ(state["nextGoal"], NextGoalArrow::GoalName(c.goal)) << state;
        EXPECT_EQ(state["nextGoalShown"], true) << state;
        EXPECT_TRUE(play.PointsAt(c.target));
    }
}

using G = NextGoalArrow::Goal;
// Most rows sit on a limit: 40 coins buy the cheapest step and 39 do not. With the magnet ladder
// finished the cheapest is 50, so 49 gives nothing. The 140 coins with both ladders finished stay
// below the first gate's 150, so that the gate cannot become the goal instead.
INSTANTIATE_TEST_SUITE_P(
    Table, NextGoal,
    ::testing::Values(
        GoalCase{"NothingToDoAtTheStart", {}, G::None, nullptr},
        GoalCase{"AFullBackpackComesBeforeAGateItCouldPay",
                 {.coins = 1000, .jsp = 20},
                 G::Exchange,
                 "Exchange"},
        GoalCase{"CoinsThatPayTheGateExactly", {.coins = 150}, G::Gate, FIRST_GATE},
        GoalCase{"CoinsThatPayWhatIsLeftOfAPartlyPaidGate",
                 {.coins = 20, .firstGateLeft = 20},
                 G::Gate,
                 FIRST_GATE},
        GoalCase{"CoinsShortOfTheGateThatBuyTheCheapestStep", {.coins = 40}, G::Shop, "Shop"},
        GoalCase{"CoinsBelowEveryStep", {.coins = 39}, G::None, nullptr},
        GoalCase{"ALadderAtItsTopLeavesTheOthersCheapestStep",
                 {.coins = 49, .magnetSteps = 3},
                 G::None,
                 nullptr},
        GoalCase{"EveryLadderAtItsTop",
                 {.coins = 140, .magnetSteps = 3, .backpackSteps = 3},
                 G::None,
                 nullptr},
        GoalCase{
            "AnOpenGateHandsOnToTheNext", {.coins = 400, .firstGateLeft = 0}, G::Gate, SECOND_GATE},
        GoalCase{"WithEveryGateOpenTheShopIsLeft",
                 {.coins = 1000, .firstGateLeft = 0, .secondGateLeft = 0},
                 G::Shop,
                 "Shop"}),
    [](const ::testing::TestParamInfo<GoalCase>& info) { return std::string(info.param.name); });

// Coins earned, a gate paid off and steps bought each move the goal on, at the next frame; standing
// at the goal hides the arrow.
TEST(NextGoalInPlay, FollowsTheCoinsTheGatesAndTheUpgrades) {
    // 100 coins are short of the gate's 150 but enough for a step at 40.
    Play play(Play::Preset({.coins = 100}));
    play.world.Frames(1);
    EXPECT_EQ(play.arrow.goal(), G::Shop);

    // Now 500 coins, which cover the gate, and the gate comes before the shop.
    play.economy.IncreaseCoins(400);
    play.world.Frames(1);
    EXPECT_EQ(play.arrow.goal(), G::Gate);
    EXPECT_TRUE(play.PointsAt(FIRST_GATE));

    ASSERT_TRUE(play.WalkTo(FIRST_GATE, 0.4f));
    play.world.Frames(1);
    EXPECT_EQ(play.arrow.goal(), G::Gate) << "paying";
    // Goal and visibility are separate: the gate is still the goal while the arrow is hidden.
    EXPECT_FALSE(play.arrow.shown()) << "the miner stands at the goal";
    EXPECT_FALSE(play.shape.gameObject().activeInHierarchy());

    auto& bridges = play.world.Get<BridgesManager>("Bridges");
    // Waits up to 20 seconds of play for the payment to finish and the gate to open; 500 - 150
    // leaves 350.
    ASSERT_TRUE(play.Until(20.0, [&] { return bridges.OpenedBridges() == 1; }));
    play.world.Frames(1);
    // 350 coins left: short of the second gate's 400, enough for a step.
    EXPECT_EQ(play.economy.Coins(), 350);
    EXPECT_EQ(play.arrow.goal(), G::Shop);
    EXPECT_TRUE(play.PointsAt("Shop"));

    // Costs 40 + 90 + 160 for the whole magnet ladder and 50 for the first backpack step, 340 in
    // all. The 10 coins left are below the next backpack step at 120 and the second gate at 400,
    // so no goal remains.
    for (UpgradeType ut : {UpgradeType::MagnetRadius, UpgradeType::MagnetRadius,
                           UpgradeType::MagnetRadius, UpgradeType::BackpackSpace}) {
        play.upgrades.UnlockNext(ut);
    }
    play.world.Frames(1);
    EXPECT_EQ(play.economy.Coins(), 10);
    EXPECT_EQ(play.arrow.goal(), G::None);
    EXPECT_FALSE(play.shape.gameObject().activeInHierarchy());
}

}  // namespace
