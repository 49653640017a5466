/*
 * Plays short scripts of moves, switches and destructions on a small scene, steps it frame by
 * frame and compares what the ContactRecorders wrote to the shared log Heard() with the exact
 * lines expected. In a line the listener comes first: "Area+Probe" is Area told that Probe came,
 * "Area-Probe" that it went. The table cases run through ContactWorld and one parameterised test;
 * the tests after them cover positions, still pairs, loading and unloading. The log outlives a
 * fixture, so it has to be cleared before each scenario.
 */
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
// that the cases move about; Block is a solid box far off; Sleeper is a solid ball inside Area,
// inactive until a case wakes it.
std::string ContactScene(const std::string& areaRecorderFields) {
    // The argument is pasted into Area's recorder right after its type, so it must be empty or
    // start with a comma, as in `, "destroyOnEnter": "Probe"`. The other recorders take no extra
    // fields.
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
        {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "ContactRecorder"}]},
      {"name": "Sleeper", "active": false, "position": [0.5, 0, 0], "components": [
        {"type": "SphereCollider", "radius": 0.25}, {"type": "ContactRecorder"}]}
    ]})";
}

// One loaded contact scene with short calls for the scripts. Moving or switching an object writes
// no line by itself; the contacts are told when a frame is run, so a script has to call Frame or
// NextFrame after a change to see its effect.
class ContactWorld {
public:
    explicit ContactWorld(const std::string& areaRecorderFields) {
        fixture.Load(ContactScene(areaRecorderFields));
        // Cleared after the load, so that a case starts from an empty log whatever an earlier test
        // left in it.
        Heard().clear();
    }
    void MoveProbeTo(float x) { MoveTo("Probe", x); }
    void MoveTo(const char* path, float x) {
        Object(path).transform().SetPosition({x, 0.0f, 0.0f});
    }
    void SetActive(const char* path, bool active) { Object(path).SetActive(active); }
    // Marks where one frame's contacts end and the next one's begin.
    void NextFrame() {
        // The marker goes in before the frame runs, so lines below it belong to this step and
        // lines above it to earlier ones. Frame writes no marker, so cases that use it check the
        // order of the lines but not the frame they came in.
        Heard().push_back("next frame");
        Frame();
    }
    void Frame(int count = 1) { fixture.Frames(count); }
    engine::SceneObject& Object(const char* path) { return fixture.Object(path); }
    engine::Scene& scene() { return fixture.world().scene(); }
    engine::PhysicsWorld& physics() { return fixture.world().Service<engine::PhysicsWorld>(); }

    RuntimeFixture fixture{physics_testing::PhysicsRegistry()};
};

// One row of the table: extra fields for Area's recorder, the script to run on a freshly loaded
// scene, and the whole log expected afterwards, markers included.
struct ContactCase {
    const char* name;
    std::string areaRecorderFields;
    std::function<void(ContactWorld&)> run;
    std::vector<std::string> heard;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// ContactCase. It makes a failure show the case's name rather than the bytes of the struct.
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactPairing : public ::testing::TestWithParam<ContactCase> {};

// The whole log is compared, so a line that is missing, repeated or out of order fails the case
// just as a wrong one does.
TEST_P(ContactPairing, EveryStartHasExactlyOneEnd) {
    ContactWorld world(GetParam().areaRecorderFields);
    GetParam().run(world);
    EXPECT_EQ(Heard(), GetParam().heard);
}

// The order matters: Area is told before Probe, and the cases where Area's handler acts on Probe
// build on that.
const std::vector<std::string> BOTH_START = {"Area+Probe", "Probe+Area"};
const std::vector<std::string> BOTH_END = {"Area-Probe", "Probe-Area"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// The name of a case becomes part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactPairing,
    ::testing::Values(
        ContactCase{"enter_then_leave", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        // Still inside: the ball now spans -0.15 to 0.35. A contact that goes on
                        // is told once, so these three frames add no line.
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
                        // The ball never left its place, yet coming back counts as a new contact
                        // and both sides hear a second start.
                        w.Object("Probe").SetActive(true);
                        w.Frame();
                    },
                    // Probe's own handler is inactive when its contact ends.
                    Join({BOTH_START, {"Area-Probe"}, BOTH_START})},
        ContactCase{"collider_disabled_inside", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        // Only the collider goes; the object and its recorder stay active, so here
                        // Probe does hear the end.
                        w.Object("Probe").GetComponent<engine::SphereCollider>()->SetEnabled(false);
                        w.Frame();
                    },
                    Join({BOTH_START, BOTH_END})},
        ContactCase{"area_deactivated_while_probe_inside", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        // The other way round: now the trigger's own recorder is off and only
                        // Probe hears the end.
                        w.Object("Area").SetActive(false);
                        w.Frame();
                    },
                    Join({BOTH_START, {"Probe-Area"}})},
        ContactCase{"destroyed_inside_at_end_of_frame", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        // Over the three frames the end is told once, to Area alone, and the line
                        // says that the partner was destroyed.
                        w.scene().Destroy(w.Object("Probe"));
                        w.Frame(3);
                    },
                    Join({BOTH_START, {"Area-Probe(destroyed)"}})},
        ContactCase{"deactivated_by_a_handler_ends_at_the_next_step",
                    R"(, "deactivateOnEnter": "Probe")",
                    [](ContactWorld& w) {
                        // Area is told first and its handler switches Probe off, so "Probe+Area"
                        // never appears. The end is not told within the same step but after the
                        // marker.
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.NextFrame();
                    },
                    {"Area+Probe", "next frame", "Area-Probe"}},
        ContactCase{"destroyed_by_a_handler_ends_at_the_next_step",
                    R"(, "destroyOnEnter": "Probe")",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.NextFrame();
                    },
                    {"Area+Probe", "next frame", "Area-Probe(destroyed)"}},
        ContactCase{"moved_away_by_a_handler_ends_at_the_next_step",
                    R"(, "moveAwayOnEnter": "Probe")",
                    [](ContactWorld& w) {
                        // Probe is only moved, not switched off, so it still hears its own start
                        // although it has already left Area. Both ends follow in the next step.
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.NextFrame();
                    },
                    Join({BOTH_START, {"next frame"}, BOTH_END})},
        ContactCase{"activated_by_a_handler_starts_at_the_next_step",
                    R"(, "activateOnEnter": "Sleeper")",
                    [](ContactWorld& w) {
                        // Sleeper spans 0.25 to 0.75, inside Area, but it wakes while contacts are
                        // being told, so its start waits for the next step.
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.NextFrame();
                    },
                    Join({BOTH_START, {"next frame", "Area+Sleeper", "Sleeper+Area"}})},
        ContactCase{"a_start_not_yet_told_is_dropped_when_a_handler_takes_the_collider_away",
                    R"(, "deactivateOnEnter": "Probe")",
                    [](ContactWorld& w) {
                        // The ball spans 0.8 to 1.3, over Area's end at 1 and Area2's beginning at
                        // 1.1. Area's handler switches it off before Area2's start is told, and a
                        // start that was dropped gets no end either.
                        w.MoveProbeTo(1.05f);  // in both areas: Area's start is told first
                        w.Frame();
                        w.NextFrame();
                    },
                    {"Area+Probe", "next frame", "Area-Probe"}},
        ContactCase{"trigger_moved_far_away_and_back", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame(3);  // long enough for the broadphase to settle the area
                        // A jump this large has to end the contact like a small one, and the way
                        // back has to start a new one, although Probe itself stands still
                        // throughout.
                        w.MoveTo("Area", 5000);
                        w.Frame(3);
                        w.MoveTo("Area", 0);
                        w.Frame();
                    },
                    Join({BOTH_START, BOTH_END, BOTH_START})},
        ContactCase{"activated_inside_a_trigger_then_deactivated",
                    "",
                    [](ContactWorld& w) {
                        w.Frame(2);
                        // Neither object moves here, so the activation alone has to bring the
                        // contact about.
                        w.SetActive("Sleeper", true);
                        w.Frame();
                        w.SetActive("Sleeper", false);
                        w.Frame();
                    },
                    {"Area+Sleeper", "Sleeper+Area", "Area-Sleeper"}},
        ContactCase{"moved_in_while_inactive_starts_when_activated", "",
                    [](ContactWorld& w) {
                        w.SetActive("Probe", false);
                        w.Frame();
                        w.MoveProbeTo(0);
                        // The inactive ball lies inside Area for two frames and nothing is told;
                        // the start comes only after the activation.
                        w.Frame(2);
                        w.SetActive("Probe", true);
                        w.Frame();
                    },
                    BOTH_START},
        ContactCase{"activated_where_a_trigger_came_while_it_was_inactive", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(12);
                        w.Frame();
                        w.SetActive("Probe", false);
                        // Brought up to date at once, as a character controller is by its moves.
                        w.MoveTo("Area", 12);
                        w.physics().Refresh(*w.Object("Area").GetComponent<engine::Collider>());
                        // Area was refreshed while Probe was off, and neither moves after that, so
                        // the start has to come from Probe's activation.
                        w.SetActive("Probe", true);
                        w.Frame();
                    },
                    BOTH_START},
        ContactCase{"moved_out_while_inactive_ends_without_a_new_start", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.SetActive("Probe", false);
                        // Off, out and on again with no frame between: the next step ends the old
                        // contact and finds no new one. Probe is active again by then, so both
                        // sides hear the end.
                        w.MoveProbeTo(10);
                        w.SetActive("Probe", true);
                        w.Frame(2);
                    },
                    Join({BOTH_START, BOTH_END})},
        ContactCase{"returned_and_taken_again_in_one_frame", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.SetActive("Probe", false);
                        // Nothing has changed by the time the step runs, yet the switch off and on
                        // still counts: the old contact ends and a new one starts.
                        w.SetActive("Probe", true);
                        w.Frame();
                    },
                    Join({BOTH_START, BOTH_END, BOTH_START})},
        ContactCase{"mask_changed_while_inactive_holds_when_activated", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(0);
                        w.Frame();
                        w.SetActive("Probe", false);
                        w.Frame();
                        w.Object("Probe").GetComponent<engine::SphereCollider>()->collisionMask =
                            ~1;  // every layer but the areas' layer 0
                        // The mask was changed without FieldsChanged(), unlike in the later mask
                        // case. It must hold from the activation on, so no second start follows.
                        w.SetActive("Probe", true);
                        w.Frame(2);
                    },
                    Join({BOTH_START, {"Area-Probe"}})},
        ContactCase{"two_overlapping_areas", "",
                    [](ContactWorld& w) {
                        w.MoveProbeTo(1.05f);  // in both
                        w.Frame();
                        // The ball spans 1.55 to 2.05, clear of Area but within Area2, so one
                        // contact ends while the other goes on.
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
                        auto& probe = *w.Object("Probe").GetComponent<engine::SphereCollider>();
                        probe.collisionMask = ~1;  // every layer but the areas' layer 0
                        // The ball stays active and does not move, so this call is what tells of
                        // the new mask. Both recorders are on and both hear the end.
                        probe.FieldsChanged();
                        w.Frame(2);
                    },
                    Join({BOTH_START, BOTH_END})},
        ContactCase{"solid_colliders_are_not_contacts",
                    "",
                    [](ContactWorld& w) {
                        // The ball is at the middle of Block, which spans 19 to 21, but neither
                        // collider is a trigger, so nothing is told.
                        w.MoveProbeTo(20);
                        w.Frame(2);
                    },
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, StartAndEndWhereTheShapesMeetAndPartWhenPassingThrough) {
    ContactWorld world("");
    std::vector<float> changes;
    for (int step = 0; step <= 50; ++step) {
        // 51 positions from -2 to 3, each worked out from the step number, so that rounding errors
        // do not add up along the way.
        const float x = -2.0f + 0.1f * static_cast<float>(step);
        world.MoveProbeTo(x);
        const std::size_t before = Heard().size();
        world.Frame();
        // A start or an end writes two lines, one for each side, but the position is noted once.
        if (Heard().size() != before) {
            changes.push_back(x);
        }
    }
    // Area spans -1..1 and the ball's radius is 0.25; Area2 at 1.1..2.1 is passed through too.
    ASSERT_EQ(changes.size(), 4u);
    // Each change shows at the first 0.1 step past the touching point. Area's near face is at -1,
    // less the radius is -1.25, so -1.3 is still clear and -1.2 touches. In the same way 0.85
    // gives 0.9, 1.25 gives 1.3 and 2.35 gives 2.4.
    EXPECT_NEAR(changes[0], -1.2f, 1e-4f);  // Area starts
    EXPECT_NEAR(changes[1], 0.9f, 1e-4f);   // Area2 starts
    EXPECT_NEAR(changes[2], 1.3f, 1e-4f);   // Area ends
    EXPECT_NEAR(changes[3], 2.4f, 1e-4f);   // Area2 ends
}

// A pair whose colliders both stand still keeps its answer from the last step; a collider that
// only changes size, or the other one of the pair moving, is asked again. The ball sits off
// Area's corner, where their boxes overlap whether or not the shapes do.
TEST(Contacts, StillPairsKeepTheirContactUntilEitherSideMovesOrResizes) {
    ContactWorld world("");
    auto& ball = *world.Object("Probe").GetComponent<engine::SphereCollider>();
    world.Object("Probe").transform().SetPosition({1.15f, 0.0f, 1.15f});  // 0.21 from the corner
    world.NextFrame();
    world.NextFrame();  // nothing moves: nothing new
    // The corner is at (1, 1) in x and z, so the ball's centre is sqrt(0.15² + 0.15²), about
    // 0.212, away: within the radius of 0.25 but outside 0.2. The boxes still overlap, as the
    // ball's now begins at 0.95.
    ball.radius = 0.2f;
    ball.FieldsChanged();
    world.NextFrame();  // off the corner now
    // The corner moves to x 1.08, which leaves 0.07 in x and 0.15 in z, about 0.166 and within
    // 0.2. The ball stands still, so Area's move alone has to get the pair tested again.
    world.MoveTo("Area", 0.08f);
    world.NextFrame();  // the corner came to the ball
    world.MoveTo("Area", 0.0f);
    world.NextFrame();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"next frame", "Area+Probe", "Probe+Area",
                                                 "next frame",                              //
                                                 "next frame", "Area-Probe", "Probe-Area",  //
                                                 "next frame", "Area+Probe", "Probe+Area",  //
                                                 "next frame", "Area-Probe", "Probe-Area"}));
}

TEST(Contacts, ObjectsBuiltTouchingStartInTheFirstFrameAndSceneUnloadEndsQuietly) {
    RuntimeFixture fixture(physics_testing::PhysicsRegistry());
    // Cleared before the load, unlike in ContactWorld, so that a line written during start-up
    // would stay in the log and be caught below.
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
    // The parent's scale of 2 puts Child at x 1 with a radius of 0.2. Its height is twice its
    // radius, so it is a plain ball from 0.8 to 1.2, across Zone's surface at 1.
    fixture.Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Zone+Child", "Child+Zone"}));
    // Find rather than Service, so that a missing physics world fails the check below instead of
    // throwing. The pointer is read again after the next load.
    auto* physics = fixture.world().Find<engine::PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->touchingCount(), 1u);

    Heard().clear();
    // Loading an empty scene takes the touching pair away. No end may be told for it, but its
    // colliders and its contact must be gone from the physics world's counts.
    fixture.Load(R"({"objects": []})");
    fixture.Frames(1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(physics->colliderCount(), 0u);
    EXPECT_EQ(physics->touchingCount(), 0u);
}

}  // namespace
