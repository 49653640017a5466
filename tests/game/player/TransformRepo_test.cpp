/*
 * Calls the transform-based repository directly, without installer, movement manager or joystick,
 * on a scene that holds only a miner and its body. The fixture loads the scene, builds the
 * repository from the miner's collection and runs one frame before each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "game/composition/GameTypes.h"
#include "game/player/charactercontroller/config/TransformImpCollection.h"
#include "game/player/charactercontroller/data/repository/TransformRepoImp.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Tessel::tsCharacterController::config::TransformImpCollection;
using Tessel::tsCharacterController::data::repository::TransformRepoImp;
using testing_support::RuntimeFixture;

class ManualMove : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Load(R"({"objects": [{"name": "Miner", "position": [0, 0, 0], "children": [
            {"name": "Body"}],
          "components": [{"type": "TransformImpCollection", "Data": {
            "CharacterPosTrans": ".", "CharacterRotTrans": "./Body",
            "moveSpeed": 4, "rotateSpeed": 10}}]}]})");
        // Has to follow Load, since the collection it is built from comes with the scene.
        repo = std::make_unique<TransformRepoImp>(fixture.Get<TransformImpCollection>("Miner"));
        fixture.Frames(1);
    }
    RuntimeFixture fixture{GameRegistry()};
    // Declared after the fixture, so it is destroyed first, while the scene it was built from
    // still exists.
    std::unique_ptr<TransformRepoImp> repo;
};

TEST_F(ManualMove, MovesByTheRawStickAndTurnsTowardsTheWayItGoes) {
    // (0.15, 0.1): not normalised, so 0.15 * 4 units per second along x.
    for (int i = 0; i < 60; ++i) {
        // One call per frame of 1/60 s: sixty of them make one second, so 0.6 along x and 0.4
        // along z.
        repo->MoveAndRotate(0.15f, 0.1f);
        fixture.Frames(1);
    }
    const glm::vec3 p = fixture.Object("Miner").transform().position();
    EXPECT_NEAR(p.x, 0.15f * 4.0f, 0.02f);
    EXPECT_NEAR(p.z, 0.1f * 4.0f, 0.02f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    // atan2(0.15, 0.1) is about 56.3 degrees.
    EXPECT_NEAR(fixture.Object("Miner/Body").transform().eulerAngles().y, 56.31f, 0.2f);
}

TEST_F(ManualMove, AZeroStickKeepsTheHeading) {
    // atan2(0, 0) is 0, so a heading worked out from a zero stick would pull the body from 30
    // towards 0.
    fixture.Object("Miner/Body").transform().SetEulerAngles({0, 30, 0});
    repo->MoveAndRotate(0.0f, 0.0f);
    EXPECT_NEAR(fixture.Object("Miner/Body").transform().eulerAngles().y, 30.0f, 1e-3f);
}

}  // namespace
