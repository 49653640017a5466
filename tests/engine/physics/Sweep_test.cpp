#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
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

// A 4 x 1 x 2 box at the origin turned by `rotation` (Euler degrees, as JSON), and a walker's
// capsule (radius 0.5, 2 tall) parked far from it for the sweeps to move.
void LoadBoxAndMover(RuntimeFixture& fixture, const char* rotation) {
    fixture.Load(std::string(R"({"objects": [
        {"name": "Box", "rotation": )") +
                 rotation + R"(, "components": [{"type": "BoxCollider", "size": [4, 1, 2]}]},
        {"name": "Mover", "position": [50, 0, 50], "components": [
          {"type": "CharacterController", "radius": 0.5, "height": 2}]}]})");
    fixture.Frames(1);
}

class SweepDown : public ::testing::TestWithParam<DropCase> {};

// Where the sweep stops, the capsule touches the box: a little lower it overlaps, a little
// higher it is clear (the push-out test is the judge, independent of the sweep).
TEST_P(SweepDown, StopsWhereTheCapsuleFirstTouches) {
    const DropCase& c = GetParam();
    RuntimeFixture fixture(engine::EngineRegistry());
    LoadBoxAndMover(fixture, c.rotation);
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

// The same box and capsule, the capsule swept level towards the box from a point given in the
// box's frame along a way in that frame: onto a side, a corner, the rim of the top with its round
// end, or past the box.
struct AcrossCase {
    const char* name;
    const char* rotation;
    glm::vec3 from;
    glm::vec3 way;
    bool meets;
};

void PrintTo(const AcrossCase& c, std::ostream* os) {
    *os << c.name;
}

class SweepAcross : public ::testing::TestWithParam<AcrossCase> {};

// Where the sweep stops, the capsule touches the box: a little further on it overlaps, a little
// short of it it is clear; a sweep that meets nothing leaves the capsule clear at its end.
TEST_P(SweepAcross, StopsWhereTheCapsuleFirstTouches) {
    const AcrossCase& c = GetParam();
    RuntimeFixture fixture(engine::EngineRegistry());
    LoadBoxAndMover(fixture, c.rotation);
    auto& physics = fixture.world().Service<engine::PhysicsWorld>();
    auto& mover = fixture.Get<engine::CharacterController>("Mover");
    const glm::quat turn = fixture.Object("Box").transform().rotation();
    const glm::vec3 from = turn * c.from;
    const glm::vec3 way = turn * c.way;
    const auto hit = physics.Sweep(mover, from, from + way);
    ASSERT_EQ(hit.has_value(), c.meets);
    if (!hit) {
        EXPECT_EQ(physics.Penetration(mover, from + way), glm::vec3(0.0f));
        return;
    }
    const glm::vec3 direction = glm::normalize(way);
    const glm::vec3 stop = from + direction * hit->distance;
    EXPECT_GT(glm::length(physics.Penetration(mover, stop + direction * 0.004f)), 0.001f);
    EXPECT_EQ(physics.Penetration(mover, stop - direction * 0.004f), glm::vec3(0.0f));
    EXPECT_LT(glm::dot(hit->normal, direction), 0.0f);
    EXPECT_FALSE(physics.Sweep(mover, from, stop - direction * 0.01f).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SweepAcross,
    ::testing::Values(
        AcrossCase{"OntoASide", "[0, 0, 0]", {-4.0f, 0.2f, 0.3f}, {3.0f, 0.0f, 0.0f}, true},
        AcrossCase{"OntoAnEnd", "[0, 0, 0]", {1.0f, -0.5f, 3.0f}, {0.0f, 0.0f, -2.5f}, true},
        AcrossCase{"Slanting", "[0, 0, 0]", {-3.0f, 0.0f, 2.5f}, {2.0f, 0.0f, -2.0f}, true},
        AcrossCase{"OntoACorner", "[0, 0, 0]", {-3.5f, 0.0f, 1.3f}, {3.0f, 0.0f, 0.0f}, true},
        AcrossCase{"PastASide", "[0, 0, 0]", {-3.5f, 0.0f, 1.6f}, {3.0f, 0.0f, 0.0f}, false},
        AcrossCase{
            "RoundEndOntoTheRim", "[0, 0, 0]", {-4.0f, 1.3f, 0.0f}, {3.0f, 0.0f, 0.0f}, true},
        AcrossCase{
            "RoundEndOverTheRim", "[0, 0, 0]", {-4.0f, 1.52f, 0.0f}, {6.0f, 0.0f, 0.0f}, false},
        AcrossCase{"FallingShort", "[0, 0, 0]", {-4.0f, 0.0f, 0.0f}, {1.4f, 0.0f, 0.0f}, false},
        AcrossCase{"TurnedOntoASide", "[0, 35, 0]", {0.5f, 0.0f, -3.0f}, {0.4f, 0.0f, 2.0f}, true},
        AcrossCase{
            "TurnedOntoACorner", "[0, 35, 0]", {3.0f, 1.4f, 2.0f}, {-1.5f, 0.0f, -1.5f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
