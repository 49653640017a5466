/*
 * Loads small JSON scenes with an Animator and checks its state machine, the movement its clips
 * give a child object, and the events they send. Tests set boolean parameters and then advance the
 * fixture by frames or seconds, since the new state is looked for only after a step. An
 * EventCounter on the same object records the event names it receives. The last test loads a scene
 * whose graph is broken and reads the errors.
 */
#include "engine/anim/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/platform/EngineTypes.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoadError.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// Counts the events that reach its object.
class EventCounter : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    // The view doesn't own its text, so the name is copied before it is stored.
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
};

const engine::scene::Registry& Registry() {
    // Built once, on the first call, and kept until the program ends, so the fixtures of all tests
    // here can share it. EventCounter has to be registered, or the scene below could not name it
    // as a component type.
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        engine::RegisterEngineTypes(r);
        r.Component<EventCounter>("EventCounter");
        return r;
    }();
    return registry;
}

// The arm is moved by rotation in "run" and by position in "swing", so a test can tell the swing
// from its local position alone. A condition without a "value" waits for true. Swing leads only to
// Idle, and a miner who is still running gets from there to Run by a second transition.
constexpr const char* MINER = R"({
  "records": {
    "idle": {"type": "AnimationClip", "length": 1, "tracks": [
      {"target": "./Arm", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    "run": {"type": "AnimationClip", "length": 0.5, "tracks": [
      {"target": "./Arm", "property": "localEulerAngles",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [40, 0, 0]}]}]},
    "swing": {"type": "AnimationClip", "length": 0.5, "tracks": [
      {"target": "./Arm", "property": "localPosition",
       "keys": [{"time": 0, "value": [0, 2, 0]}, {"time": 0.25, "value": [0, 0, 2]},
                {"time": 0.5, "value": [0, 2, 0]}]}],
      "events": [{"time": 0.2, "name": "PlaySwingAudio"}]}
  },
  "objects": [{"name": "Miner", "children": [{"name": "Arm"}], "components": [
    {"type": "EventCounter"},
    {"type": "Animator", "defaultState": "Idle",
     "parameters": [{"name": "IsRunning"}, {"name": "IsHitting"}],
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"},
                {"name": "Swing", "clip": "swing"}],
     "transitions": [
       {"from": "*", "to": "Swing", "conditions": [{"parameter": "IsHitting"}]},
       {"from": "Swing", "to": "Idle", "conditions": [{"parameter": "IsHitting", "value": false}]},
       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRunning"}]},
       {"from": "Run", "to": "Idle", "conditions": [{"parameter": "IsRunning", "value": false}]}]}
  ]}]
})";

class AnimatorRun : public ::testing::Test {
protected:
    void SetUp() override { fixture.Load(MINER); }
    RuntimeFixture fixture{Registry()};
    // Looked up on each call instead of being stored, because the object exists only after SetUp
    // has loaded the scene.
    engine::Animator& animator() { return fixture.Get<engine::Animator>("Miner"); }
    engine::Transform& arm() { return fixture.Object("Miner/Arm").transform(); }
};

TEST_F(AnimatorRun, ParametersDriveTheStates) {
    EXPECT_EQ(animator().currentState(), "Idle");
    animator().SetBool("IsRunning", true);
    fixture.Frames(1);
    EXPECT_EQ(animator().currentState(), "Run");
    animator().SetBool("IsHitting", true);  // from any state
    fixture.Frames(1);
    EXPECT_EQ(animator().currentState(), "Swing");
    animator().SetBool("IsHitting", false);
    fixture.Frames(2);  // back through Idle to Run, since the miner still runs
    EXPECT_EQ(animator().currentState(), "Run");
}

TEST_F(AnimatorRun, ClipsMoveTheirTargetAndEventsFireOncePerPass) {
    animator().SetBool("IsHitting", true);
    fixture.Frames(1);
    // With the frame above this makes 0.25 s, the time of the key where z is 2. The arm covers 2
    // units in a quarter second, so the tolerance of 0.3 allows it to be about 0.04 s away from
    // that key. The event at 0.2 s has fired once by then.
    fixture.Seconds(0.25 - RuntimeFixture::STEP);  // a quarter of the swing in
    EXPECT_NEAR(arm().localPosition().z, 2.0f, 0.3f);
    EXPECT_EQ(fixture.Get<EventCounter>("Miner").heard, std::vector<std::string>{"PlaySwingAudio"});
    // The total is now 1.25 s. The clip is 0.5 s long with its event at 0.2 s, so it fires at 0.2,
    // 0.7 and 1.2 s: three in all.
    fixture.Seconds(1.0);  // two more passes of the looping clip
    EXPECT_EQ(fixture.Get<EventCounter>("Miner").heard.size(), 3u);

    animator().SetEnabled(false);
    // Copied by value after disabling, so later frames can't change what the position is compared
    // with. The comparison is exact because a disabled animator must not move the arm at all.
    const glm::vec3 frozen = arm().localPosition();
    fixture.Frames(7);
    EXPECT_EQ(arm().localPosition(), frozen);
}

// One scene holds four separate faults: an unknown default state, a clip target that doesn't
// exist, a transition to an unknown state and an undeclared parameter. All four must be in the one
// exception, so loading has to collect errors instead of stopping at the first.
TEST(AnimatorData, BrokenGraphsAreSceneErrors) {
    RuntimeFixture fixture(Registry());
    try {
        fixture.Load(R"({"records": {"c": {"type": "AnimationClip", "tracks": [
            {"target": "./Leg", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
          "objects": [{"name": "M", "components": [{"type": "Animator", "defaultState": "Walk",
            "states": [{"name": "Idle", "clip": "c"}],
            "transitions": [{"to": "Run", "conditions": [{"parameter": "Fast"}]}]}]}]})");
        FAIL() << "expected errors";
    } catch (const engine::scene::SceneLoadError& e) {
        const std::string all = e.what();
        EXPECT_THAT(all, ::testing::HasSubstr("defaultState: no state named \"Walk\""));
        EXPECT_THAT(all, ::testing::HasSubstr("moves \"./Leg\", which is not below 'M'"));
        EXPECT_THAT(all, ::testing::HasSubstr("transitions[0].to: no state named \"Run\""));
        EXPECT_THAT(all,
                    ::testing::HasSubstr("conditions[0].parameter: no parameter named \"Fast\""));
    }
}

}  // namespace
