/*
 * Checks that a follower is held at a fixed world offset from its target and keeps its own
 * rotation. The scene text puts the camera under a turned and scaled rig, and the test moves the
 * miner, steps one frame and compares world positions. A second test checks that leaving out the
 * target makes loading fail.
 */
#include "game/util/ObjectFollower.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

TEST(ObjectFollower, KeepsTheFollowerAtTheOffsetInWorldSpaceWithoutTurningIt) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    // The follower sits under a turned, scaled parent, so a local offset would be wrong.
    fixture.Load(R"({"objects": [
      {"name": "Miner", "position": [1, 0, 2], "rotation": [0, 90, 0]},
      {"name": "Rig", "position": [5, 5, 5], "rotation": [0, 45, 0], "scale": [2, 2, 2],
       "children": [{"name": "Camera", "rotation": [55, 0, 0]}]},
      {"name": "Follow", "components": [{"type": "ObjectFollower", "followingTransform": "Miner",
        "followerTransform": "Rig/Camera", "offset": [0, 14, -10]}]}
    ]})");
    engine::Transform& miner = fixture.Object("Miner").transform();
    engine::Transform& camera = fixture.Object("Rig/Camera").transform();
    const glm::quat rotation = camera.rotation();
    // The first place is where the miner already stands, so it checks the offset before any move;
    // the second must be caught up with in a single frame.
    for (glm::vec3 to : {glm::vec3(1, 0, 2), glm::vec3(-3, 0.5f, 7)}) {
        miner.SetPosition(to);
        fixture.Frames(1);
        const glm::vec3 at = camera.position();
        EXPECT_NEAR(at.x, to.x, 1e-4f);
        EXPECT_NEAR(at.y, to.y + 14, 1e-4f);
        EXPECT_NEAR(at.z, to.z - 10, 1e-4f);
        EXPECT_NEAR(glm::dot(camera.rotation(), rotation), 1.0f, 1e-5f);
    }
}

TEST(ObjectFollower, RefusesSceneDataThatNamesNoTransform) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    try {
        fixture.Load(R"({"objects": [{"name": "Follow", "components": [
          {"type": "ObjectFollower", "followerTransform": "Follow"}]}]})");
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        // followerTransform names an object that exists, so the missing target is the only error.
        ASSERT_EQ(e.errors().size(), 1u);
        EXPECT_NE(e.errors()[0].find("followingTransform"), std::string::npos) << e.errors()[0];
    }
}

}  // namespace
