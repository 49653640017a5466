/*
 * Casts rays from the origin through a small loaded scene and checks which collider is reported,
 * at what distance and with which normal. The fixture loads the scene and plays one frame before a
 * test body runs. A table varies the layer mask and the reach along +x, and a separate test
 * switches a collider off, then moves it, and casts again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// Along +x from the origin: a trigger on layer 3 (x 1..2), a solid box on layer 0 (face at 2.5),
// a solid box on layer 3 (face at 5.5).
constexpr const char* RAY_SCENE = R"({"objects": [
  {"name": "Ghost", "layer": 3, "position": [1.5, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true}]},
  {"name": "Near", "position": [3, 0, 0], "components": [{"type": "BoxCollider"}]},
  {"name": "Far", "layer": 3, "position": [6, 0, 0], "rotation": [0, 45, 0], "scale": [2, 1, 1],
   "components": [{"type": "SphereCollider", "radius": 0.5}]}
]})";

struct RayCase {
    const char* name;
    // One bit per layer: 1 << 3 picks layer 3 alone, and -1 has every bit set.
    std::int32_t layerMask;
    float maxDistance;
    const char* hit;  // empty: nothing
    float distance;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class Rays : public ::testing::TestWithParam<RayCase> {
protected:
    void SetUp() override {
        fixture.Load(RAY_SCENE);
        fixture.Frames(1);
    }
    RuntimeFixture fixture{physics_testing::PhysicsRegistry()};
};

TEST_P(Rays, HitTheNearestSolidColliderOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    auto& physics = fixture.world().Service<engine::PhysicsWorld>();
    // The direction is 2 long but distances are expected in scene units: a result counted in
    // multiples of the direction would give 1.25 for Near instead of 2.5.
    const auto hit = physics.Raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.layerMask);
    if (std::string(c.hit).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

// too_short ends at 2.4, just before Near's face at 2.5.
INSTANTIATE_TEST_SUITE_P(Table, Rays,
                         ::testing::Values(RayCase{"every_layer_passes_the_trigger", -1, 100,
                                                   "Near", 2.5f},
                                           // The ball is scaled by its largest factor: radius 1.
                                           RayCase{"layer_3_only", 1 << 3, 100, "Far", 5.0f},
                                           RayCase{"no_collider_on_the_layers", 1 << 5, 100, "", 0},
                                           RayCase{"too_short", -1, 2.4f, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs once without a parameter, so GetParam must not be called here.
TEST_F(Rays, PassInactiveCollidersAndSeeMovedOnesAfterTheContactsStep) {
    auto& physics = fixture.world().Service<engine::PhysicsWorld>();
    // No frame is played before the next cast, so switching off has to count at once.
    fixture.Object("Near").SetActive(false);
    auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Far");

    fixture.Object("Near").SetActive(true);
    fixture.Object("Near").transform().SetPosition({0, 0, 4});
    fixture.Frames(1);
    hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Near");
    // Near's centre is at z 4 and its box reaches 0.5 towards the ray: 4 - 0.5 = 3.5.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    // A direction of zero length points nowhere and must give no hit.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}).has_value());
}

}  // namespace
