#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// A trigger box 2 x 2 x 2 at the origin, turned as the case says, and a walker's capsule (radius
// 0.5, straight part 1 long) put down at a point given in the box's own frame: each case lies a
// few hundredths inside or outside touching, at a face, an edge or a corner (where the boxes
// around the two overlap but the capsule's round end clears the box).
struct OverlapCase {
    const char* name;
    const char* rotation;
    glm::vec3 local;
    bool touches;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class CapsuleAgainstBox : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(CapsuleAgainstBox, TouchesExactlyWhenTheShapesShareVolume) {
    const OverlapCase& c = GetParam();
    RuntimeFixture fixture(physics_testing::PhysicsRegistry());
    fixture.Load(std::string(R"({"objects": [
        {"name": "Zone", "rotation": )") +
                 c.rotation + R"(, "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
          {"type": "ContactRecorder"}]},
        {"name": "Walker", "position": [40, 0, 0], "components": [
          {"type": "CharacterController", "radius": 0.5, "height": 2}]}]})");
    fixture.Frames(1);
    const glm::vec3 world = fixture.Object("Zone").transform().rotation() * c.local;
    fixture.Object("Walker").transform().SetPosition(world);
    fixture.Frames(1);
    EXPECT_EQ(fixture.world().Service<engine::PhysicsWorld>().touchingCount(), c.touches ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CapsuleAgainstBox,
    ::testing::Values(OverlapCase{"Inside", "[0, 30, 0]", {0.0f, 0.0f, 0.0f}, true},
                      OverlapCase{"JustInAtAFace", "[0, 30, 0]", {1.48f, 0.0f, 0.0f}, true},
                      OverlapCase{"JustOutAtAFace", "[0, 30, 0]", {1.52f, 0.0f, 0.0f}, false},
                      OverlapCase{"InAtAnEdge", "[0, 30, 0]", {1.3f, 0.0f, 1.3f}, true},
                      OverlapCase{"OffAnEdge", "[0, 30, 0]", {1.4f, 0.0f, -1.4f}, false},
                      OverlapCase{"JustInAbove", "[0, 30, 0]", {0.0f, 1.98f, 0.0f}, true},
                      OverlapCase{"JustOutBelow", "[0, 30, 0]", {0.0f, -2.02f, 0.0f}, false},
                      OverlapCase{"OffACorner", "[0, 30, 0]", {1.3f, 1.8f, 1.3f}, false},
                      OverlapCase{"TiltedInAtAFace", "[25, 0, 0]", {0.0f, 0.0f, 1.45f}, true},
                      OverlapCase{
                          "TiltedJustOutAtAFace", "[25, 0, 0]", {1.55f, 0.0f, 0.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
