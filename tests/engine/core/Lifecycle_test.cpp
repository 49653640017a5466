/*
 * Tests when components are woken, enabled, started and destroyed, and how activity follows
 * parents. The startup tests load one scene through the fixture and compare the journal that the
 * components write with the exact order expected; clearing the journal partway limits a check to
 * the steps after it. The later tests build a bare world by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestTypes.h"

namespace {

using testing_support::Journal;
using testing_support::Listener;
using testing_support::RuntimeFixture;
using testing_support::TestRegistry;

constexpr const char* STARTUP_SCENE = R"({
  "objects": [
    {"name": "Setup", "components": [
      {"type": "TestInstaller", "announcer": "Speaker", "initialized": "Init"}]},
    {"name": "Speaker", "components": [{"type": "Announcer", "startValue": 3}]},
    {"name": "Ear", "components": [{"type": "Listener"}]},
    {"name": "LateEar", "active": false, "components": [{"type": "Listener"}]},
    {"name": "Init", "components": [{"type": "Initialized"}]},
    {"name": "Early", "components": [{"type": "EarlyStarter"}]}
  ]
})";

class StartupOrder : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Clear();
        fixture.Load(STARTUP_SCENE);
    }
    RuntimeFixture fixture{TestRegistry()};
};

TEST_F(StartupOrder, RunsCreationThenInitialisationThenStartSteps) {
    // Awake and OnEnable run as a pair, object by object, and Start waits until all of them and
    // Initialize are done. Early stands last in the scene yet starts first, so scene order alone
    // does not decide; LateEar, inactive, writes nothing.
    const std::vector<std::string> expected = {
        "Speaker.Awake", "Speaker.OnEnable", "Ear.Awake(has announcer)",
        "Ear.OnEnable",  "Init.Initialize",  "Early.Start(early)",
        "Speaker.Start", "Ear.Start",        "Init.Start",
    };
    EXPECT_EQ(Journal::Lines(), expected);
    // Every subscription was in place before the first start step raised the event.
    EXPECT_EQ(fixture.Get<Listener>("Ear").heard, std::vector<int>{3});
}

TEST_F(StartupOrder, InactiveComponentIsWiredButSubscribesOnlyWhenFirstActive) {
    Listener& late = fixture.Get<Listener>("LateEar");
    // The announcer is set although Awake has not run, and the 3 raised at startup was missed
    // because LateEar had not subscribed yet.
    EXPECT_NE(late.announcer, nullptr);
    EXPECT_TRUE(late.heard.empty());

    Journal::Clear();
    fixture.Object("LateEar").SetActive(true);
    EXPECT_EQ(Journal::Lines(),
              (std::vector<std::string>{"LateEar.Awake(has announcer)", "LateEar.OnEnable"}));
    // Start does not come with activation; it waits for a frame.
    fixture.Frames(1);
    EXPECT_EQ(Journal::Lines().back(), "LateEar.Start");

    late.announcer->OnPinged.Raise(9);
    EXPECT_EQ(late.heard, std::vector<int>{9});
    EXPECT_EQ(fixture.Get<Listener>("Ear").heard, (std::vector<int>{3, 9}));
}

TEST_F(StartupOrder, DeactivationUnsubscribesAndDestructionRunsDisableThenDestroy) {
    fixture.Object("Ear").SetActive(false);
    Listener& ear = fixture.Get<Listener>("Ear");
    // The 5 is raised after deactivation, so only the 3 from startup may remain.
    ear.announcer->OnPinged.Raise(5);
    EXPECT_EQ(ear.heard, std::vector<int>{3});

    Journal::Clear();
    // The reference is read again after the frame that destroys the object, so a destroyed object
    // must stay readable for that long.
    engine::SceneObject& speaker = fixture.Object("Speaker");
    fixture.world().scene().Destroy(speaker);
    EXPECT_FALSE(speaker.destroyed());  // at the end of the frame, not now
    fixture.Frames(1);
    EXPECT_TRUE(speaker.destroyed());
    EXPECT_EQ(Journal::Lines(),
              (std::vector<std::string>{"Speaker.OnDisable", "Speaker.OnDestroy"}));
    EXPECT_EQ(fixture.world().scene().Find("Speaker"), nullptr);
}

TEST(Activation, FollowsTheHierarchy) {
    engine::World world;
    engine::Scene& scene = world.scene();
    engine::SceneObject& parent = scene.CreateObject("Parent");
    engine::SceneObject& child = scene.CreateObject("Child", &parent.transform());
    scene.GoLive();

    parent.SetActive(false);
    // The child's own switch stays on; only the parent's makes it inactive, so moving it under an
    // active object is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    engine::SceneObject& other = scene.CreateObject("Other");
    child.transform().SetParent(&other.transform());
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(scene.Find("Other/Child"), &child);
}

#ifndef NDEBUG
// Asks for its transform too early: the object it is being added to is not its own yet.
class EagerMover : public engine::Component {
public:
    EagerMover() { transform(); }
};

TEST(ComponentDeathTest, ItsObjectTransformAndWorldExistOnlyOnceItIsOnAnObject) {
    engine::World world;
    EXPECT_DEATH(world.scene().CreateObject("Stone").AddComponent<EagerMover>(),
                 "transform.*on no object yet");
    // Made without AddComponent, so no object ever owns it.
    const engine::Component unplaced;
    EXPECT_DEATH(unplaced.gameObject(), "gameObject.*on no object yet");
    EXPECT_DEATH(unplaced.time(), "world.*on no object yet");
}
#endif

}  // namespace
