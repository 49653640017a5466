#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsTestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using physics_testing::Heard;
using testing_support::RuntimeFixture;

// A trigger of each kind on Magnet, a child of Miner at the origin, and a small trigger ball
// (radius 0.1) at `stone` just outside it; a case rescales Magnet or Miner while both are active.
struct ScaleCase {
    const char* name;
    const char* collider;
    glm::vec3 stone;
    const char* scaled;
    glm::vec3 scale;
    bool takesStone;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

std::string ScaleScene(const ScaleCase& c) {
    return R"({"objects": [
      {"name": "Miner", "children": [
        {"name": "Magnet", "components": [)" +
           std::string(c.collider) + R"(, {"type": "ContactRecorder"}]}]},
      {"name": "Stone", "position": [)" +
           std::to_string(c.stone.x) + ", " + std::to_string(c.stone.y) + ", " +
           std::to_string(c.stone.z) + R"(], "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.1},
        {"type": "ContactRecorder"}]}
    ]})";
}

class ScaledTrigger : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledTrigger, FollowsItsTransformsScaleAtTheNextStep) {
    const ScaleCase& c = GetParam();
    RuntimeFixture fixture(physics_testing::PhysicsRegistry());
    fixture.Load(ScaleScene(c));
    Heard().clear();
    fixture.Frames(2);
    ASSERT_TRUE(Heard().empty()) << "the stone starts outside";

    engine::Transform& scaled = fixture.Object(c.scaled).transform();
    scaled.SetLocalScale(c.scale);
    fixture.Frames(3);
    Heard().push_back("scaled back");
    scaled.SetLocalScale({1, 1, 1});
    fixture.Frames(3);

    const std::vector<std::string> taken = {"Magnet+Stone", "Stone+Magnet", "scaled back",
                                            "Magnet-Stone", "Stone-Magnet"};
    EXPECT_EQ(Heard(), c.takesStone ? taken : std::vector<std::string>{"scaled back"});
}

constexpr const char* SPHERE = R"({"type": "SphereCollider", "isTrigger": true, "radius": 1})";
constexpr const char* BOX = R"({"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]})";
// Upright: radius 0.5, ends at y = ±1.
constexpr const char* CAPSULE =
    R"({"type": "CapsuleCollider", "isTrigger": true, "radius": 0.5, "height": 2})";

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScaledTrigger,
    ::testing::Values(
        // The ball grows by the largest factor, whichever axis it is on.
        ScaleCase{"sphere_uniform", SPHERE, {1.3f, 0, 0}, "Miner/Magnet", {1.5f, 1.5f, 1.5f}, true},
        ScaleCase{"sphere_largest_axis", SPHERE, {1.3f, 0, 0}, "Miner/Magnet", {1, 1, 1.5f}, true},
        ScaleCase{"sphere_by_parent", SPHERE, {1.3f, 0, 0}, "Miner", {1.5f, 1.5f, 1.5f}, true},
        // The box grows along each axis by that axis's factor only.
        ScaleCase{"box_uniform", BOX, {1.3f, 0, 0}, "Miner/Magnet", {1.5f, 1.5f, 1.5f}, true},
        ScaleCase{"box_along_the_stone", BOX, {1.3f, 0, 0}, "Miner/Magnet", {1.5f, 1, 1}, true},
        ScaleCase{
            "box_across_the_stone", BOX, {1.3f, 0, 0}, "Miner/Magnet", {1, 1.5f, 1.5f}, false},
        // The capsule's height follows its axis, its radius the larger of the other two.
        ScaleCase{
            "capsule_uniform", CAPSULE, {0.8f, 0, 0}, "Miner/Magnet", {1.5f, 1.5f, 1.5f}, true},
        ScaleCase{"capsule_height", CAPSULE, {0, 1.3f, 0}, "Miner/Magnet", {1, 1.5f, 1}, true},
        ScaleCase{"capsule_height_keeps_radius",
                  CAPSULE,
                  {0.8f, 0, 0},
                  "Miner/Magnet",
                  {1, 1.5f, 1},
                  false},
        ScaleCase{"capsule_radius", CAPSULE, {0.8f, 0, 0}, "Miner/Magnet", {1, 1, 1.5f}, true},
        // Wider caps eat into the straight part: the ends stay at ±1.
        ScaleCase{"capsule_radius_keeps_ends",
                  CAPSULE,
                  {0, 1.3f, 0},
                  "Miner/Magnet",
                  {1.5f, 1, 1},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
