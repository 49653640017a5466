/*
 * Walks a miner across a small scene built from a JSON string and checks where it ends up, which
 * way its body faces and whether it counts as running. A Walk loads the scene for one of two
 * movement repositories, named by the installer's implementationType, then sets the stick and lets
 * time pass. The root object carries the position and the Body child the heading, so the two are
 * read from different objects. Expected positions are stick times moveSpeed 4 times seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/di/Installer.h"
#include "engine/di/Scope.h"
#include "engine/ui/Joystick.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// A miner on a floor with a wall at x = 3, moved by the repository the test chooses; with
// `onlyChosen` the scene holds just that repository's collection.
std::string Scene(const std::string& implementation, float deadZone, bool onlyChosen = false) {
    const bool engine = implementation == "EngineCharacterController";
    // Each flag switches both the installer's reference and the collection component it points to,
    // so a reference is written only when its target is there. Without `onlyChosen` both pairs are
    // present and implementationType alone decides.
    const bool withEngine = !onlyChosen || engine;
    const bool withTransform = !onlyChosen || !engine;
    return R"({
  "records": {"still": {"type": "AnimationClip", "tracks": []}},
  "objects": [
    {"name": "Setup", "components": [
      {"type": "TSCharacterControllerInstaller", "implementationType": ")" +
           implementation + "\"" +
           (withEngine ? R"(, "engineCharacterControllerImpCollection": "Miner")" : "") +
           (withTransform ? R"(, "transformImpCollection": "Miner")" : "") + R"(},
      {"type": "TestBindings"}]},
    {"name": "Joystick", "components": [{"type": "Joystick"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Wall", "position": [3, 1, 0], "components": [{"type": "BoxCollider", "size": [0.5, 2, 40]}]},
    {"name": "Miner", "scope": true, "children": [{"name": "Body"}], "components": [
      {"type": "CharacterController", "radius": 0.4, "height": 1.6, "center": [0, 0.8, 0]},
      {"type": "PlayerMonoInstaller"},
      {"type": "PlayerMovementManager", "deadZone": )" +
           std::to_string(deadZone) + R"(},
      {"type": "PlayerAnimationManager", "animator": "."},
      {"type": "PlayerPickaxeHoldPosManager", "posTrans": "./Body"},
      {"type": "Animator", "parameters": [{"name": "IsRunning"}, {"name": "IsHitting"}],
       "states": [{"name": "Idle", "clip": "still"}]})" +
           (withEngine ? R"(,
      {"type": "EngineCharacterControllerImpCollection", "Data": {"CharacterController": ".",
        "CharacterRotTrans": "./Body", "moveSpeed": 4, "rotateSpeed": 10}})"
                       : "") +
           (withTransform ? R"(,
      {"type": "TransformImpCollection", "Data": {"CharacterPosTrans": ".",
        "CharacterRotTrans": "./Body", "moveSpeed": 4, "rotateSpeed": 10}})"
                          : "") +
           R"(]}
  ]})";
}

// Registers the joystick for the test scene, as the managers' installer does in the game.
class TestBindings : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override {
        container.BindFromTree<engine::ui::Joystick>();
    }
};

// Built once, on the first call, and shared by the walks. TestBindings must be registered under
// the type name that the scene's Setup object uses.
const engine::scene::Registry& Registry() {
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        RegisterGameTypes(r);
        r.Component<TestBindings>("TestBindings");
        return r;
    }();
    return registry;
}

struct Walk {
    // Initialised before the constructor body, so Load already has the registry. Each Walk owns
    // its own fixture, which lets one test run two side by side.
    RuntimeFixture fixture{Registry()};
    Walk(const std::string& implementation, float deadZone = 0.1f, bool onlyChosen = false) {
        fixture.Load(Scene(implementation, deadZone, onlyChosen));
        fixture.Frames(1);
    }
    // The stick keeps its value after the call, so a test has to set zero to let go.
    void Stick(float x, float y, double seconds) {
        fixture.input().SetStick({x, y});
        fixture.Seconds(seconds);
    }
    glm::vec3 position() { return fixture.Object("Miner").transform().position(); }
    float heading() { return fixture.Object("Miner/Body").transform().eulerAngles().y; }
    bool running() { return fixture.Get<engine::Animator>("Miner").GetBool("IsRunning"); }
};

TEST(PlayerMovement, TheDeadZoneIsTestedOnTheSumAndIsExclusive) {
    Walk walk("EngineCharacterController", 0.2f);
    walk.Stick(0.1f, 0.1f, 0.5);  // |0.1| + |0.1| is not above 0.2
    EXPECT_NEAR(walk.position().x, 0.0f, 1e-4f);
    EXPECT_FALSE(walk.running());

    walk.Stick(0.15f, 0.1f, 1.0);  // the raw stick walks slowly and turns to about 56 degrees
    EXPECT_TRUE(walk.running());
    // The first stretch did not move the miner, so one second from 0 gives 0.15 * 4 = 0.6; a
    // normalised stick would give about 3.3.
    EXPECT_NEAR(walk.position().x, 0.15f * 4.0f, 0.05f);
    EXPECT_NEAR(walk.position().z, 0.1f * 4.0f, 0.05f);
    EXPECT_NEAR(walk.heading(), 56.3f, 0.5f);

    walk.Stick(0.0f, 0.0f, 0.1);  // released: the miner stops in the same frame
    EXPECT_FALSE(walk.running());
}

TEST(PlayerMovement, TurnsTheShortWayThroughZero) {
    Walk walk("ManualTransform");
    // From 300 to 90 is 150 degrees forwards through 0, but 210 back through 180.
    walk.fixture.Object("Miner/Body").transform().SetEulerAngles({0, 300, 0});
    walk.fixture.input().SetStick({1, 0});
    walk.fixture.Frames(2);
    // Read while the body is still turning: the long way round would give a value between 90 and
    // 300 here, and the final heading alone could not tell the two ways apart.
    const float early = walk.heading();
    EXPECT_TRUE(early > 300.0f || early < 90.0f) << early;  // forwards through 0, not back
    walk.Stick(1, 0, 1.0);
    EXPECT_NEAR(walk.heading(), 90.0f, 0.5f);
}

TEST(PlayerMovement, TheEngineControllerSlidesAlongAWallTheManualOneWalksThrough) {
    Walk engine("EngineCharacterController");
    Walk manual("ManualTransform");
    for (Walk* w : {&engine, &manual}) {
        w->Stick(0.8f, 0.6f, 2.0);
    }
    // Stopped by the wall at x = 3 - 0.25 - 0.4, but still moving along it.
    EXPECT_LT(engine.position().x, 2.4f);
    // 0.6 * 4 * 2 = 4.8: the wall takes away the x part only, not the speed along it.
    EXPECT_NEAR(engine.position().z, 0.6f * 4.0f * 2.0f, 0.3f);
    EXPECT_NEAR(engine.position().y, 0.0f, 0.05f);  // stands on the floor
    // 0.8 * 4 * 2 = 6.4, well past the wall's far face at 3.25.
    EXPECT_NEAR(manual.position().x, 0.8f * 4.0f * 2.0f, 0.1f);
}

TEST(PlayerMovement, EachRepositoryComposesWithOnlyItsOwnCollection) {
    for (const char* implementation : {"EngineCharacterController", "ManualTransform"}) {
        SCOPED_TRACE(implementation);
        Walk walk(implementation, 0.1f, true);
        walk.Stick(1.0f, 0.0f, 0.5);
        // 4 * 0.5 = 2, short of the 2.35 where the wall stops the engine controller, so one
        // expectation fits both repositories.
        EXPECT_NEAR(walk.position().x, 4.0f * 0.5f, 0.1f);
    }
}

}  // namespace
