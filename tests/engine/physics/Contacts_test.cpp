#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using physics_testing::Heard;
using testing_support::RuntimeFixture;

// Area spans x -1..1 and Area2 1.1..2.1, both triggers; Probe is a solid ball of radius 0.25
// that the cases move about; Block is a solid box far off.
std::string ContactScene(const std::string& areaRecorderFields) {
    return R"({"objects": [
      {"name": "Area", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "ContactRecorder")" +
           areaRecorderFields + R"(}]},
      {"name": "Area2", "position": [1.6, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
        {"type": "ContactRecorder"}]},
      {"name": "Probe", "position": [10, 0, 0], "components": [
        {"type": "SphereCollider", "radius": 0.25}, {"type": "ContactRecorder"}]},
      {"name": "Block", "position": [20, 0, 0], "components": [
        {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "ContactRecorder"}]}
    ]})";
}

class ContactWorld {
public:
    explicit ContactWorld(const std::string& areaRecorderFields) {
        fixture.Load(ContactScene(areaRecorderFields));
        Heard().clear();
    }
    void MoveProbeTo(float x) { Object("Probe").transform().SetPosition({x, 0.0f, 0.0f}); }
    void Frame(int count = 1) { fixture.Frames(count); }
    engine::SceneObject& Object(const char* path) { return fixture.Object(path); }
    engine::Scene& scene() { return fixture.world().scene(); }

    RuntimeFixture fixture{physics_testing::PhysicsRegistry()};
};

struct ContactCase {
    const char* name;
    std::string areaRecorderFields;
    std::function<void(ContactWorld&)> run;
    std::vector<std::string> heard;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactPairing : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactPairing, EveryStartHasExactlyOneEnd) {
    ContactWorld world(GetParam().areaRecorderFields);
    GetParam().run(world);
    EXPECT_EQ(Heard(), GetParam().heard);
}

const std::vector<std::string> BOTH_START = {"Area+Probe", "Probe+Area"};
const std::vector<std::string> BOTH_END = {"Area-Probe", "Probe-Area"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContactPairing,
    ::testing::Values(
        ContactCase{"enter_then_leave", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.MoveProbeTo(0.1f);
                        w.Frame(3);
                        w.MoveProbeTo(10);
                        w.Frame();
                    },
                    Join({BOTH_START, BOTH_END})},
        ContactCase{"object_deactivated_inside_then_back", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.Object("Probe").SetActive(false);
                        w.Frame(2);
                        w.Object("Probe").SetActive(true);
                        w.Frame();
                    },
                    // Probe's own handler is inactive when its contact ends.
                    Join({BOTH_START, {"Area-Probe"}, BOTH_START})},
        ContactCase{"collider_disabled_inside", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.Object("Probe").GetComponent<engine::SphereCollider>()->SetEnabled(false);
                        w.Frame();
                    },
                    Join({BOTH_START, BOTH_END})},
        ContactCase{"area_deactivated_while_probe_inside", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.Object("Area").SetActive(false);
                        w.Frame();
                    },
                    Join({BOTH_START, {"Probe-Area"}})},
        ContactCase{"destroyed_inside_at_end_of_frame", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.scene().Destroy(w.Object("Probe"));
                        w.Frame(3);
                    },
                    Join({BOTH_START, {"Area-Probe(destroyed)"}})},
        ContactCase{"deactivated_by_a_handler_during_delivery",
                    R"(, "deactivateOnEnter": "Probe")",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame(2);
                    },
                    {"Area+Probe", "Area-Probe"}},
        ContactCase{"destroyed_by_a_handler_during_delivery",
                    R"(, "destroyOnEnter": "Probe")",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame(2);
                    },
                    {"Area+Probe", "Area-Probe(destroyed)"}},
        ContactCase{"moved_away_by_a_handler_ends_next_frame", R"(, "moveAwayOnEnter": "Probe")",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        Heard().push_back("next frame");
                        w.Frame();
                    },
                    Join({BOTH_START, {"next frame"}, BOTH_END})},
        ContactCase{"two_overlapping_areas", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(1.05f);  // in both
                        w.Frame();
                        w.MoveProbeTo(1.8f);  // in Area2 only
                        w.Frame();
                        w.MoveProbeTo(10);
                        w.Frame();
                    },
                    Join({BOTH_START,
                          {"Area2+Probe", "Probe+Area2"},
                          BOTH_END,
                          {"Area2-Probe", "Probe-Area2"}})},
        ContactCase{"mask_that_leaves_out_the_area_ends_the_contact", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.Object("Probe").GetComponent<engine::SphereCollider>()->collisionMask =
                            ~1;  // every layer but the areas' layer 0
                        w.Frame(2);
                    },
                    Join({BOTH_START, BOTH_END})},
        ContactCase{"solid_colliders_are_not_contacts",
                    "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(20);
                        w.Frame(2);
                    },
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, StartAndEndWhereTheShapesMeetAndPartWhenPassingThrough) {
    ContactWorld world("");
    std::vector<float> changes;
    for (int step = 0; step <= 50; ++step) {
        const float x = -2.0f + 0.1f * static_cast<float>(step);
        world.MoveProbeTo(x);
        const std::size_t before = Heard().size();
        world.Frame();
        if (Heard().size() != before) {
            changes.push_back(x);
        }
    }
    // Area spans -1..1 and the ball's radius is 0.25; Area2 at 1.1..2.1 is passed through too.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[0], -1.2f, 1e-4f);  // Area starts
    EXPECT_NEAR(changes[1], 0.9f, 1e-4f);   // Area2 starts
    EXPECT_NEAR(changes[2], 1.3f, 1e-4f);   // Area ends
    EXPECT_NEAR(changes[3], 2.4f, 1e-4f);   // Area2 ends
}

TEST(Contacts, ObjectsBuiltTouchingStartInTheFirstFrameAndSceneUnloadEndsQuietly) {
    RuntimeFixture fixture(physics_testing::PhysicsRegistry());
    Heard().clear();
    fixture.Load(R"({"objects": [
      {"name": "Zone", "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 1},
        {"type": "ContactRecorder"}]},
      {"name": "Parent", "scale": [2, 2, 2], "children": [
        {"name": "Child", "position": [0.5, 0, 0], "components": [
          {"type": "CapsuleCollider", "radius": 0.1, "height": 0.2, "direction": 0},
          {"type": "ContactRecorder"}]}]}
    ]})");
    EXPECT_TRUE(Heard().empty());  // nothing is told during start-up
    fixture.Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Zone+Child", "Child+Zone"}));
    auto* physics = fixture.world().Find<engine::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->touchingCount(), 1u);

    Heard().clear();
    fixture.Load(R"({"objects": []})");
    fixture.Frames(1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(physics->colliderCount(), 0u);
    EXPECT_EQ(physics->touchingCount(), 0u);
}

}  // namespace
