#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EngineTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// A box 4 x 1 x 2 at the origin, turned as the case says, and a capsule (radius 0.5, 2 high)
// parked far off, swept straight down onto it from above.
struct DropCase {
    const char* name;
    const char* rotation;  // degrees, as a scene writes it
    float x;
    float z;
    bool onItsTop;  // comes down on the box's own +y face (else on an edge, a corner or another
                    // face)
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class SweepDown : public ::testing::TestWithParam<DropCase> {};

// Where the sweep stops, the capsule touches the box: a little lower it overlaps, a little
// higher it is clear (the push-out test is the judge, independent of the sweep).
TEST_P(SweepDown, StopsWhereTheCapsuleFirstTouches) {
    const DropCase& c = GetParam();
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(std::string(R"({"objects": [
        {"name": "Box", "rotation": )") +
                 c.rotation + R"(, "components": [{"type": "BoxCollider", "size": [4, 1, 2]}]},
        {"name": "Mover", "position": [50, 0, 50], "components": [
          {"type": "CharacterController", "radius": 0.5, "height": 2}]}]})");
    fixture.Frames(1);
    auto& physics = fixture.world().Service<engine::PhysicsWorld>();
    auto& mover = fixture.Get<engine::CharacterController>("Mover");

    const glm::vec3 from{c.x, 4.0f, c.z};
    const auto hit = physics.Sweep(mover, from, from - glm::vec3(0.0f, 8.0f, 0.0f));
    ASSERT_TRUE(hit.has_value());
    const glm::vec3 stop = from - glm::vec3(0.0f, hit->distance, 0.0f);
    EXPECT_GT(glm::length(physics.Penetration(mover, stop - glm::vec3(0.0f, 0.004f, 0.0f))),
              0.001f);
    EXPECT_EQ(physics.Penetration(mover, stop + glm::vec3(0.0f, 0.004f, 0.0f)), glm::vec3(0.0f));
    // On the box's own +y face the hit faces the way the face does.
    EXPECT_EQ(glm::dot(hit->normal, fixture.Object("Box").transform().up()) > 0.9999f, c.onItsTop);
    // Short of the stop, nothing.
    EXPECT_FALSE(physics.Sweep(mover, from, stop + glm::vec3(0.0f, 0.01f, 0.0f)).has_value());
}

// Going straight down beside a box, a capsule whose round end clears the box's rim by a little
// meets nothing; a little nearer, it comes down on the rim.
TEST(SweepDownBeside, ABoxItsRoundEndClearsIsNeverMet) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(R"({"objects": [
        {"name": "Box", "components": [{"type": "BoxCollider", "size": [4, 1, 2]}]},
        {"name": "Mover", "position": [50, 0, 50], "components": [
          {"type": "CharacterController", "radius": 0.5, "height": 2}]}]})");
    fixture.Frames(1);
    auto& physics = fixture.world().Service<engine::PhysicsWorld>();
    auto& mover = fixture.Get<engine::CharacterController>("Mover");
    const glm::vec3 down{0.0f, -8.0f, 0.0f};
    EXPECT_FALSE(physics.Sweep(mover, {2.36f, 4.0f, 1.36f}, glm::vec3(2.36f, 4.0f, 1.36f) + down));
    EXPECT_FALSE(physics.Sweep(mover, {0.0f, 4.0f, 1.52f}, glm::vec3(0.0f, 4.0f, 1.52f) + down));
    EXPECT_TRUE(physics.Sweep(mover, {2.34f, 4.0f, 1.34f}, glm::vec3(2.34f, 4.0f, 1.34f) + down));
    EXPECT_TRUE(physics.Sweep(mover, {0.0f, 4.0f, 1.48f}, glm::vec3(0.0f, 4.0f, 1.48f) + down));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SweepDown,
    ::testing::Values(DropCase{"Level", "[0, 0, 0]", 0.3f, -0.2f, true},
                      DropCase{"LevelNearACorner", "[0, 0, 0]", 1.95f, 0.95f, true},
                      DropCase{"LevelOverTheEdge", "[0, 0, 0]", 2.3f, 0.0f, false},
                      DropCase{"TurnedAboutUp", "[0, 30, 0]", 1.2f, 0.4f, true},
                      DropCase{"TurnedOverTheEdge", "[0, 30, 0]", 2.1f, 0.0f, false},
                      DropCase{"Tilted", "[20, 0, 0]", -1.0f, 0.5f, true},
                      DropCase{"TiltedOffTheHighEdge", "[20, 0, 0]", 0.0f, -1.05f, false},
                      DropCase{"UpsideDown", "[180, 0, 0]", 0.5f, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
