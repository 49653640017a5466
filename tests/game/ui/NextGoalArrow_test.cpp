/*
 * Plays the default world from chosen saved progress and checks which goal the arrow picks, where
 * it points and when it hides. Progress goes into the preference store first, and Play then builds
 * a world that starts from it, so the order of those two steps matters. One table of cases checks
 * the choice of goal at the start, and a single longer play follows it through earning, paying and
 * upgrading. The last tests project the miner and the arrow through the game's camera and require
 * their screen rectangles to stay apart, frame after frame.
 */
#include "game/ui/NextGoalArrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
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
    // The defaults are a new game, with no steps bought and nothing paid on either gate. A case
    // names just the fields it changes, and designated initializers must keep the order of
    // declaration here.
    int coins = 0;
    int jsp = 0;
    int magnetSteps = 0;
    int backpackSteps = 0;
    int firstGateLeft = 150;
    int secondGateLeft = 400;

    // Where the miner starts, in centimetres: the island's middle, as a new game starts.
    int minerX = 0;
    int minerZ = 0;

    // Writes every field, zeros included, because the store is a single shared instance and values
    // an earlier test left under these keys would otherwise carry over.
    void Preset() const {
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt("MinerX", minerX);
        store.SetInt("MinerZ", minerZ);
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
    // Lets the store be filled inside the constructor's argument, as in
    // Play(Play::Preset(progress)). The argument is evaluated before the base class builds its
    // world, whereas the body of Play's constructor would run too late. The returned 0 carries no
    // meaning.
    static int Preset(const Progress& progress) {
        progress.Preset();
        return 0;
    }
    explicit Play(int) {}

    // These references are bound after the base class is built, so the world they look into
    // already exists.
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
        // Height is dropped below by taking x and z alone, so a target higher or lower than the
        // miner doesn't tilt the wanted direction. The target must not share the miner's x and z,
        // as a zero vector has no direction to normalize.
        const glm::vec3 to = world.Object(target).transform().position() - miner.position();
        const glm::vec2 wanted = glm::normalize(glm::vec2(to.x, to.z));
        const glm::vec3 forward = shape.forward();
        const glm::vec3 offset = shape.position() - miner.position();
        // The projection onto the wanted direction: an arrow 2 m ahead and 1 m to the side counts
        // as 2, and one behind the miner is negative. The limit of 0.999 on the dot product below
        // allows a turn of about 2.5 degrees.
        const float along = glm::dot(glm::vec2(offset.x, offset.z), wanted);
        // Pointing away from the camera it lies further, beyond what the miner hides.
        if (glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)), wanted) < 0.999f ||
            along < 1.0f || along > 4.0f) {
            return ::testing::AssertionFailure()
                   << "the arrow lies " << along << " m ahead, turned away from " << target;
        }
        return ::testing::AssertionSuccess();
    }
};

struct GoalCase {
    const char* name;
    Progress progress;
    NextGoalArrow::Goal goal;
    const char* target;  // what the arrow points at; null when hidden
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const GoalCase& c, std::ostream* os) {
    *os << c.name;
}

class NextGoal : public ::testing::TestWithParam<GoalCase> {};

TEST_P(NextGoal, IsTheFirstOfExchangeGateShopThatTheMinerCanUse) {
    const GoalCase& c = GetParam();
    Play play(Play::Preset(c.progress));
    play.world.Frames(2);
    EXPECT_EQ(play.arrow.goal(), c.goal);
    // The object is const, so reading a key doesn't add it: the report has to hold nextGoal even
    // when there is no goal, with null as its value.
    const nlohmann::json state = play.State();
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
// Several cases sit right at a price. 39 coins are one short of the cheapest step at 40; 49 with
// the magnet ladder finished are one short of the backpack's 50; 140 with both ladders finished
// buy no step and miss the gate's 150. The names become test names, so they must be unique and
// free of spaces.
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
    // 100 coins miss the first gate's 150 but cover the magnet's first step at 40, hence the shop.
    Play play(Play::Preset({.coins = 100}));
    play.world.Frames(1);
    EXPECT_EQ(play.arrow.goal(), G::Shop);

    play.economy.IncreaseCoins(400);
    play.world.Frames(1);
    EXPECT_EQ(play.arrow.goal(), G::Gate);
    EXPECT_TRUE(play.PointsAt(FIRST_GATE));

    ASSERT_TRUE(play.WalkTo(FIRST_GATE, 0.4f));
    play.world.Frames(1);
    // The goal and the arrow's visibility are separate: the gate stays the goal while the arrow is
    // hidden.
    EXPECT_EQ(play.arrow.goal(), G::Gate) << "paying";
    EXPECT_FALSE(play.arrow.shown()) << "the miner stands at the goal";
    EXPECT_FALSE(play.shape.gameObject().activeInHierarchy());

    auto& bridges = play.world.Get<BridgesManager>("Bridges");
    // Waits for the gate to open rather than for a fixed number of frames, with a limit so that a
    // gate that never opens fails the test.
    ASSERT_TRUE(play.Until(20.0, [&] { return bridges.OpenedBridges() == 1; }));
    play.world.Frames(1);
    // 350 coins left: short of the second gate's 400, enough for a step.
    EXPECT_EQ(play.economy.Coins(), 350);
    EXPECT_EQ(play.arrow.goal(), G::Shop);
    EXPECT_TRUE(play.PointsAt("Shop"));

    // The three magnet steps cost 40 + 90 + 160 = 290 and the first backpack step 50, so 350 coins
    // fall to 10. That is below the next backpack step at 120 and the second gate, which leaves no
    // goal.
    for (UpgradeType ut : {UpgradeType::MagnetRadius, UpgradeType::MagnetRadius,
                           UpgradeType::MagnetRadius, UpgradeType::BackpackSpace}) {
        play.upgrades.UnlockNext(ut);
    }
    play.world.Frames(1);
    EXPECT_EQ(play.economy.Coins(), 10);
    EXPECT_EQ(play.arrow.goal(), G::None);
    EXPECT_FALSE(play.shape.gameObject().activeInHierarchy());
}

// A rectangle on the screen, in pixels.
struct ScreenBox {
    // Starts inside out, so the first point added sets both corners, and a box without points
    // meets nothing.
    glm::vec2 least{1e9f};
    glm::vec2 most{-1e9f};
    void Add(glm::vec3 p) {
        least = glm::min(least, glm::vec2(p));
        most = glm::max(most, glm::vec2(p));
    }
    // The comparisons are strict, so boxes that merely share an edge don't meet: 0 to 10 and 10 to
    // 20 are apart.
    bool Meets(const ScreenBox& o) const {
        return least.x < o.most.x && o.least.x < most.x && least.y < o.most.y && o.least.y < most.y;
    }
};

// The target is never null here, since each case has to show an arrow before its position is
// measured.
struct ClearCase {
    const char* name;
    Progress progress;
    const char* target;
};

void PrintTo(const ClearCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrowBesideTheMiner : public ::testing::TestWithParam<std::tuple<ClearCase, glm::vec2>> {};

// Seen through the game's camera, on an upright and a wide screen, the arrow's whole shape lies
// clear of the miner's body (feet to helmet, with the stones on its back) whichever way it
// points, through a whole slide out and back.
TEST_P(ArrowBesideTheMiner, NeverCoversItOnTheScreen) {
    const auto& [c, screen] = GetParam();
    Play play(Play::Preset(c.progress));
    play.world.input().SetScreenSize(screen);
    play.world.Seconds(0.5);
    ASSERT_TRUE(play.PointsAt(c.target));
    const engine::Camera& camera = play.world.Get<engine::Camera>("Main Camera");
    // A height in the world, taken once, which holds because the test doesn't move the miner
    // afterwards. The loop subtracts the feet's height to turn it into an offset from them.
    const float top = play.world.Object("Miner/Body/Helmet").transform().position().y + 0.1f;
    for (int frame = 0; frame < 60; ++frame) {
        // Both boxes start afresh in each frame; kept across frames they would grow to cover
        // everywhere the shapes had been.
        ScreenBox miner;
        ScreenBox arrow;
        const glm::vec3 feet = play.miner.position();
        // The signs of x and z do double duty: with the two heights they give the eight corners of
        // a box around the miner, and on their own they choose the four corners of the arrow. For
        // example, x = -0.4 and z = 0.4 choose the arrow's corner (-0.65, 0, 0.8).
        for (const float x : {-0.4f, 0.4f}) {
            for (const float z : {-0.4f, 0.4f}) {
                for (const float y : {0.0f, top - feet.y}) {
                    miner.Add(camera.WorldToScreenPoint(feet + glm::vec3(x, y, z), screen));
                }
                // The arrow's outline: its head's tip to its shaft's end, the head's width.
                arrow.Add(camera.WorldToScreenPoint(
                    play.shape.TransformPoint(
                        glm::vec3(x > 0 ? 0.65f : -0.65f, 0.0f, z > 0 ? 0.8f : -0.75f)),
                    screen));
            }
        }
        ASSERT_FALSE(miner.Meets(arrow))
            << "frame " << frame << ": the miner at " << miner.least.x << "," << miner.least.y
            << " to " << miner.most.x << "," << miner.most.y << ", the arrow at " << arrow.least.x
            << "," << arrow.least.y << " to " << arrow.most.x << "," << arrow.most.y;
        // Steps after the check, so the first pass measures the same frame in which the arrow was
        // found pointing at its target.
        play.world.Frames(1);
    }
}

// Five directions on two screens make ten tests.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowBesideTheMiner,
    ::testing::Combine(
        ::testing::Values(
            ClearCase{"AwayFromTheCamera", {.jsp = 20}, "Exchange"},
            ClearCase{"ToTheLeft", {.coins = 40}, "Shop"},
            ClearCase{"ToTheRight", {.coins = 150}, FIRST_GATE},
            ClearCase{"TowardsTheCamera", {.coins = 40, .minerX = -600, .minerZ = 400}, "Shop"},
            ClearCase{"AwayAndAside", {.jsp = 20, .minerX = -300, .minerZ = 100}, "Exchange"}),
        ::testing::Values(glm::vec2(540, 1170), glm::vec2(1280, 720))),
    [](const ::testing::TestParamInfo<std::tuple<ClearCase, glm::vec2>>& info) {
        // The sizes are cast to int because a float would print as 540.000000, and a test name
        // can't hold a point. A full name reads ToTheLeft_540x1170.
        const glm::vec2 screen = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + "_" +
               std::to_string(static_cast<int>(screen.x)) + "x" +
               std::to_string(static_cast<int>(screen.y));
    });

}  // namespace
