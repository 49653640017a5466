#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 300, 0}, {10, 20, 30}, {350, 45, 5}};
    for (const auto& e : cases) {
        ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler(e)), e);
    }
    // A heading of 90 degrees faces +x; 0 faces +z.
    engine::World world;
    engine::Transform& t = world.scene().CreateObject("T").transform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    t.SetEulerAngles({0, 0, 0});
    ExpectNear(t.forward(), {0, 0, 1});
    ExpectNear(t.up(), {0, 1, 0});
}

TEST(Transform, ParentingKeepsOrResetsTheWorldPose) {
    engine::World world;
    engine::Transform& parent = world.scene().CreateObject("Parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});

    engine::Transform& kept = world.scene().CreateObject("Kept").transform();
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&parent, true);
    ExpectNear(kept.position(), {1, 2, 3});
    ExpectNear(kept.lossyScale(), {1, 1, 1});

    engine::Transform& moved = world.scene().CreateObject("Moved").transform();
    moved.SetLocalPosition({1, 0, 0});
    moved.SetParent(&parent, false);
    ExpectNear(moved.localPosition(), {1, 0, 0});
    // One unit along the parent's x, which faces world -z, scaled by 2.
    ExpectNear(moved.position(), {10, 0, -2});
    ExpectNear(parent.InverseTransformPoint(moved.position()), {1, 0, 0});
}

void ExpectNear(const glm::mat4& a, const glm::mat4& b) {
    for (int column = 0; column < 4; ++column) {
        ExpectNear(glm::vec3(a[column]), glm::vec3(b[column]));
    }
}

// A stone of world scale `worldScale`, turned by `turn` in the world, moved under a parent with
// the keep-the-world-pose flag.
struct ReparentCase {
    const char* name;
    glm::vec3 parentEuler;
    glm::vec3 parentScale;
    glm::vec3 turn;
    glm::vec3 worldScale;
    glm::vec3 localScale;
    bool looksTheSame;
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

class Reparenting : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(Reparenting, KeepsWorldPositionRotationAndScale) {
    const ReparentCase& c = GetParam();
    engine::World world;
    engine::Transform& holder = world.scene().CreateObject("Holder").transform();
    holder.SetLocalScale({4, 4, 4});
    engine::Transform& parent = world.scene().CreateObject("Parent").transform();
    parent.SetParent(&holder, false);
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles(c.parentEuler);
    parent.SetLocalScale(c.parentScale);

    // The stone starts under the scaled holder, so its world scale is not its local one.
    engine::Transform& stone = world.scene().CreateObject("Stone").transform();
    stone.SetParent(&holder, false);
    stone.SetLocalScale(c.worldScale / 4.0f);
    stone.SetPosition({-2, 5, 1});
    stone.SetEulerAngles(c.turn);
    const glm::mat4 before = stone.localToWorldMatrix();
    const glm::quat rotation = stone.rotation();

    stone.SetParent(&parent, true);
    ExpectNear(stone.localScale(), c.localScale);
    ExpectNear(stone.lossyScale(), c.worldScale);
    ExpectNear(stone.position(), {-2, 5, 1});
    EXPECT_NEAR(std::abs(glm::dot(stone.rotation(), rotation)), 1.0f, 1e-5f);
    if (c.looksTheSame) {
        ExpectNear(stone.localToWorldMatrix(), before);
    }

    // Back to the root with the world scale still kept.
    stone.SetParent(nullptr, true);
    ExpectNear(stone.localScale(), c.worldScale);
    ExpectNear(stone.localToWorldMatrix(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, Reparenting,
    ::testing::Values(
        // Onto the back: world scale 0.3 under a parent of world scale 2 is 0.15 locally.
        ReparentCase{"uniform",
                     {0, 0, 0},
                     {0.5f, 0.5f, 0.5f},
                     {0, 0, 0},
                     {0.3f, 0.3f, 0.3f},
                     {0.15f, 0.15f, 0.15f},
                     true},
        ReparentCase{"uniform_turned",
                     {10, 90, 30},
                     {0.5f, 0.5f, 0.5f},
                     {20, 45, 0},
                     {0.3f, 0.3f, 0.2f},
                     {0.15f, 0.15f, 0.1f},
                     true},
        // Each axis is divided by the parent's factor on that axis.
        ReparentCase{"non_uniform_aligned",
                     {0, 90, 0},
                     {0.5f, 0.25f, 1},
                     {0, 90, 0},
                     {0.3f, 0.3f, 0.3f},
                     {0.15f, 0.3f, 0.075f},
                     true},
        // Turned against a non-uniform parent, the axis factors are kept but no local scale can
        // keep the look: the parent's stretch now falls across the stone's axes.
        ReparentCase{"non_uniform_turned_against",
                     {0, 90, 0},
                     {1, 0.5f, 0.25f},
                     {0, 0, 0},
                     {0.3f, 0.3f, 0.3f},
                     {0.075f, 0.15f, 0.3f},
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The world matrix worked out afresh from the local poses, root first.
glm::mat4 Composed(const engine::Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() != nullptr ? Composed(*t.parent()) * local : local;
}

}  // namespace

// World poses are kept once read: every change of the object or of any parent, and every change
// of parent, must show at the next read of each object below it.
TEST(Transform, KeptWorldPosesFollowEveryChangeAboveThem) {
    engine::World world;
    engine::Scene& scene = world.scene();
    engine::Transform& root = scene.CreateObject("Root").transform();
    engine::Transform& middle = scene.CreateObject("Middle", &root).transform();
    engine::Transform& leaf = scene.CreateObject("Leaf", &middle).transform();
    engine::Transform& other = scene.CreateObject("Other").transform();
    leaf.SetLocalPosition({1, 2, 3});
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"root moves",
         [&] {
             root.SetLocalPosition({4, 0, 0});
         }},
        {"root turns",
         [&] {
             root.SetLocalEulerAngles({0, 90, 0});
         }},
        {"middle scales",
         [&] {
             middle.SetLocalScale({2, 1, 3});
         }},
        {"middle set in world",
         [&] {
             middle.SetPosition({0, 5, 0});
         }},
        {"leaf turns",
         [&] {
             leaf.SetRotation(engine::QuatFromEuler({10, 20, 30}));
         }},
        {"other moves, then middle goes under it",
         [&] {
             other.SetLocalPosition({0, 0, 7});
             middle.SetParent(&other, false);
         }},
        {"other moves with middle under it",
         [&] {
             other.SetLocalPosition({-3, 0, 7});
         }},
        {"middle back to the root keeping its pose", [&] { middle.SetParent(&root); }},
        {"middle to the scene root", [&] { middle.SetParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        // Read first, so that the change has kept poses to drop.
        (void)leaf.position();
        (void)middle.rotation();
        change();
        for (const engine::Transform* t : {&middle, &leaf}) {
            const glm::mat4 fresh = Composed(*t);
            for (int c = 0; c < 4; ++c) {
                for (int r = 0; r < 4; ++r) {
                    EXPECT_NEAR(t->localToWorldMatrix()[c][r], fresh[c][r], 1e-4f)
                        << what << ", " << t->gameObject().name();
                }
            }
            EXPECT_NEAR(glm::distance(t->position(), glm::vec3(fresh[3])), 0.0f, 1e-4f) << what;
        }
    }
}
