/*
 * Checks a routine that swings one object around a centre onto a target over a given time. The
 * fixture loads the stone, target and centre, and Move starts the routine on a component added to
 * the caller; the tests then step frames and compare world positions.
 */
#include "game/util/SmoothMoveAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// The component a caller runs the move on.
class Runner : public engine::Component {};

class SmoothMoveAgentTest : public ::testing::Test {
protected:
    SmoothMoveAgentTest() {
        fixture.Load(R"({"objects": [
          {"name": "Stone", "position": [2, 0, 0]}, {"name": "Target", "position": [0, 0, 4]},
          {"name": "Center", "position": [0, 0, 0]}, {"name": "Caller"}]})");
        runner = &fixture.Object("Caller").AddComponent<Runner>();
    }
    engine::Transform& T(const char* name) { return fixture.Object(name).transform(); }
    void Move(float duration) {
        runner->StartRoutine(agent.Move(T("Stone"), T("Target"), T("Center"), duration));
    }
    static void ExpectAt(const glm::vec3& at, const glm::vec3& expected) {
        EXPECT_LT(glm::length(at - expected), 1e-4f) << at.x << ", " << at.y << ", " << at.z;
    }

    testing_support::RuntimeFixture fixture{GameRegistry()};
    Runner* runner = nullptr;
    SmoothMoveAgent agent;
};

TEST_F(SmoothMoveAgentTest, TurnsAboutTheCentreAndEndsExactlyOnTheMovedTarget) {
    Move(1.0f);
    ExpectAt(T("Stone").position(), {2, 0, 0});
    // Half way: the offset has turned 45 of the 90 degrees and grown from 2 to 3.
    fixture.Frames(30);
    // 3 is the mean of the radii 2 and 4; at 45 degrees it splits into equal x and z, about 2.12
    // each.
    const float h = 3.0f / std::sqrt(2.0f);
    ExpectAt(T("Stone").position(), {h, 0, h});
    T("Target").SetPosition({0, 1, 6});
    // With the 30 before, 70 frames outlast the 60 of the move, which must end at the target's new
    // place.
    fixture.Frames(40);
    ExpectAt(T("Stone").position(), {0, 1, 6});
}

TEST_F(SmoothMoveAgentTest, NoTimeToMovePutsTheSourceOnTheTargetAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        T("Stone").SetPosition({2, 0, 0});
        // No frame is stepped, so the stone must arrive inside StartRoutine.
        Move(duration);
        ExpectAt(T("Stone").position(), {0, 0, 4});
    }
}

}  // namespace
