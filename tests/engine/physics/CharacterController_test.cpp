#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/SimpleMoveDriver.h"
#include "engine/platform/EngineTypes.h"
#include "engine/scene/SceneLoadError.h"
#include "tests/engine/physics/PhysicsTestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using physics_testing::Heard;
using testing_support::RuntimeFixture;

// A floor with its top at y 0, a wall whose face is at x 2, a trigger across the way at z 3 just
// clear of the floor, a 0.2 step and a 0.5 ledge further along -x; the miner stands at the origin,
// a capsule 2 high of radius 0.5 with its feet at the object's origin.
constexpr const char* YARD = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "Wall", "position": [2.5, 2, 0], "components": [
    {"type": "BoxCollider", "size": [1, 4, 60]}]},
  {"name": "Zone", "position": [0, 1.05, 3], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]}, {"type": "ContactRecorder"}]},
  {"name": "Step", "position": [-5, 0.1, -20], "components": [
    {"type": "BoxCollider", "size": [6, 0.2, 4]}]},
  {"name": "Ledge", "position": [-5, 0.25, 20], "components": [
    {"type": "BoxCollider", "size": [6, 0.5, 4]}]},
  {"name": "Miner", "tag": "Player", "components": [
    {"type": "CharacterController", "center": [0, 1, 0], "radius": 0.5, "height": 2},
    {"type": "SimpleMoveDriver"}, {"type": "ContactRecorder"}]}
]})";

class Yard : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Load(YARD);
        Heard().clear();
    }
    void Walk(const glm::vec3& velocity, double seconds) {
        fixture.Get<engine::SimpleMoveDriver>("Miner").velocity = velocity;
        fixture.Seconds(seconds);
    }
    glm::vec3 feet() { return fixture.Object("Miner").transform().position(); }
    engine::CharacterController& controller() {
        return fixture.Get<engine::CharacterController>("Miner");
    }

    RuntimeFixture fixture{physics_testing::PhysicsRegistry()};
};

TEST_F(Yard, SlidesAlongAWallKeepingOffItAndStaysOnTheFloor) {
    fixture.Get<engine::SimpleMoveDriver>("Miner").velocity = {3, 0, -3};
    float nearest = 10.0f;
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int frame = 0; frame < 120; ++frame) {
        fixture.Frames(1);
        nearest = std::min(nearest, 2.0f - (feet().x + 0.5f));
        lowest = std::min(lowest, feet().y);
        highest = std::max(highest, feet().y);
    }
    const float skin = controller().skinWidth;
    EXPECT_GE(nearest, 0.0f);  // never into the wall
    EXPECT_NEAR(2.0f - (feet().x + 0.5f), skin, 0.01f);
    // Along the wall at the full speed of the motion's part along it: 3 units a second.
    EXPECT_NEAR(feet().z, -6.0f, 0.1f);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, skin + 0.01f);
    EXPECT_TRUE(controller().isGrounded());
}

TEST_F(Yard, TriggersNeverBlockItButSeeItComeAndGo) {
    Walk({0, 0, 3}, 2.0);
    EXPECT_NEAR(feet().z, 6.0f, 0.05f);
    EXPECT_NEAR(feet().x, 0.0f, 1e-4f);
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"Zone+Miner", "Miner+Zone", "Zone-Miner", "Miner-Zone"}));
}

TEST_F(Yard, FallsUntilItStandsOnTheFloor) {
    fixture.Object("Miner").transform().SetPosition({0, 3, -10});
    fixture.Frames(1);
    EXPECT_FALSE(controller().isGrounded());
    EXPECT_LT(feet().y, 3.0f);
    Walk({0, 0, 0}, 1.5);
    EXPECT_TRUE(controller().isGrounded());
    EXPECT_GE(feet().y, 0.0f);
    EXPECT_LE(feet().y, controller().skinWidth + 0.01f);
}

TEST_F(Yard, ClimbsAStepLowerThanItsStepOffsetButNotAHigherLedge) {
    fixture.Object("Miner").transform().SetPosition({0, 0, -20});
    Walk({-3, 0, 0}, 2.0);
    EXPECT_LT(feet().x, -5.5f);          // a few frames go to getting over the step's edge
    EXPECT_NEAR(feet().y, 0.2f, 0.03f);  // on the step
    EXPECT_TRUE(controller().isGrounded());

    fixture.Object("Miner").transform().SetPosition({0, 0, 20});
    Walk({-3, 0, 0}, 2.0);
    EXPECT_NEAR(feet().x, -1.5f, 0.03f);  // stopped at the ledge's face, x -2
    EXPECT_LT(feet().y, 0.05f);
}

// A gate across the way: its barrier, a child of the gate, holds the miner at its face until the
// gate's object is switched off; switched on again behind the miner, it holds on the way back.
TEST_F(Yard, AGateBlocksTheWayUntilItsObjectIsSwitchedOff) {
    fixture.Load(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [60, 1, 60]}]},
      {"name": "Gate", "position": [0, 0, 3], "children": [
        {"name": "Barrier", "position": [0, 1, 0], "components": [
          {"type": "BoxCollider", "size": [3, 2, 0.4]}]}]},
      {"name": "Miner", "tag": "Player", "components": [
        {"type": "CharacterController", "center": [0, 1, 0], "radius": 0.5, "height": 2},
        {"type": "SimpleMoveDriver"}]}]})");
    Walk({0, 0, 3}, 1.0);
    EXPECT_NEAR(feet().z, 2.3f, 0.03f) << "held at the barrier's face, z 2.8";
    fixture.Object("Gate").SetActive(false);
    Walk({0, 0, 3}, 1.0);
    EXPECT_NEAR(feet().z, 5.3f, 0.1f) << "through the open gate";
    fixture.Object("Gate").SetActive(true);
    Walk({0, 0, -3}, 1.0);
    EXPECT_NEAR(feet().z, 3.7f, 0.03f) << "held at the far face, z 3.2";
}

TEST_F(Yard, PushesItselfOutOfAColliderThatMovedOntoIt) {
    fixture.Object("Wall").transform().SetPosition({0.9f, 2, 0});  // face now at x 0.4
    Walk({0, 0, 0}, 0.1);
    EXPECT_LE(feet().x + 0.5f, 0.4f + 1e-3f);
    EXPECT_GE(feet().y, 0.0f);
}

// The sample scenes drive a controller with it: without one the scene is refused at load, with
// the driver's path, rather than in its first frame.
TEST(SimpleMoveDriver, WithoutACharacterControllerTheSceneIsRefused) {
    RuntimeFixture fixture(engine::EngineRegistry());
    try {
        fixture.Load(R"({"objects": [{"name": "Walker", "components": [
            {"type": "SimpleMoveDriver", "velocity": [2, 0, 0]}]}]})");
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        EXPECT_EQ(e.errors(), std::vector<std::string>{"test.json: $.objects[0].components[0]: "
                                                       "needs a CharacterController on the same "
                                                       "object"});
    }
}

}  // namespace
