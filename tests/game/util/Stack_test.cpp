/*
 * Checks a stack of crates and the feeder that fills it. The scene text sets up a dock with both
 * components and three loose crates, and the fixture loads it anew for each test. One test follows
 * the pushes over time and the heights the crates end up at; the other waits for the full stack,
 * then pops it until it throws.
 */
#include "game/util/Stack.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// A stack in its own scope, fed by the feeder from three crates of heights 1, 1 and 0.5 lying
// about the dock; crates touch nothing.
constexpr const char* DOCK = R"({"objects": [
  {"name": "Dock", "position": [4, 1, 0], "scope": true, "components": [
    {"type": "Stack", "_space": 0.5},
    {"type": "StackInstaller", "_stack": "."},
    {"type": "test", "_objects": ["Crate A", "Crate B", "Crate C"]}]},
  {"name": "Crate A", "position": [9, 0, 9], "layer": 9, "components": [
    {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true, "collisionMask": 0}]},
  {"name": "Crate B", "position": [-9, 0, 9], "layer": 9, "components": [
    {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true, "collisionMask": 0}]},
  {"name": "Crate C", "position": [9, 0, -9], "scale": [0.5, 0.5, 0.5], "layer": 9, "components": [
    {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true, "collisionMask": 0}]}
]})";

class StackTest : public ::testing::Test {
protected:
    StackTest() { fixture.Load(DOCK); }

    Stack& stack() { return fixture.Get<Stack>("Dock"); }
    // The name is the crate's current path. A pushed crate becomes a child of Dock, so Crate A is
    // then Dock/Crate A, and a stale path makes Object throw.
    engine::Transform& Crate(const char* name) { return fixture.Object(name).transform(); }

    testing_support::RuntimeFixture fixture{GameRegistry()};
};

TEST_F(StackTest, TheFeederPushesAfterThreeSecondsThenEveryTwoUntilAllAreOn) {
    // Seconds from the start, and how many crates are on the stack by then.
    const std::pair<double, int> timeline[] = {{2.9, 0}, {3.1, 1}, {4.9, 1},
                                               {5.1, 2}, {7.1, 3}, {12.0, 3}};
    double now = 0;
    for (auto [at, count] : timeline) {
        // Pushes are due at 3, 5 and 7 s, and the checks stand about 0.1 s or more away from them,
        // so a frame of rounding cannot matter. The last, at 12 s, shows that nothing more is
        // pushed.
        fixture.Seconds(at - now);
        now = at;
        EXPECT_EQ(stack().Count(), count) << "at " << at << " s";
    }
    nlohmann::json state;
    stack().ReportState(state);
    EXPECT_EQ(state, nlohmann::json::parse(R"({"stacks": [{"path": "Dock", "count": 3}]})"));
    // Heights 1 and 1 with a gap of 0.5 stand at 0.5 and 2.0; the half-height crate above them
    // at 1 + 0.5 + 1 + 0.5 + 0.25.
    const float expected[] = {0.5f, 2.0f, 3.25f};
    const char* names[] = {"Dock/Crate A", "Dock/Crate B", "Dock/Crate C"};
    for (int i = 0; i < 3; ++i) {
        // Heights are local, so the dock's own place at (4, 1, 0) does not enter into them.
        EXPECT_NEAR(glm::length(Crate(names[i]).localPosition() - glm::vec3(0, expected[i], 0)),
                    0.0f, 1e-4f)
            << names[i];
    }
}

TEST_F(StackTest, PopTakesTheTopOffToTheGivenPlaceAndAnEmptyStackThrows) {
    fixture.Seconds(8.0);
    ASSERT_EQ(stack().Count(), 3);
    engine::SceneObject* last = &fixture.Object("Dock/Crate C");
    EXPECT_EQ(&stack().Pop({1, 2, 3})->gameObject(), last);
    EXPECT_EQ(Crate("Crate C").parent(), nullptr);
    EXPECT_EQ(Crate("Crate C").position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(stack().Count(), 2);
    stack().Pop({});
    stack().Pop({});
    EXPECT_THROW(stack().Pop({}), std::out_of_range);
    // The failed pop must not take the count below zero.
    EXPECT_EQ(stack().Count(), 0);
}

}  // namespace
