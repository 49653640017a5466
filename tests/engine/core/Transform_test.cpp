#include "engine/core/Transform.h"

#include <gtest/gtest.h>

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

}  // namespace
