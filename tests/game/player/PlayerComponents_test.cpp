/*
 * Covers the two components that sit on either side of the on-screen joystick: JoystickMover
 * places and presses it from pointer events, and Player reads it to walk. Both are linked to the
 * joystick by object name in the scene JSON. The link is optional for Player, which then stands
 * still, but required for JoystickMover, where leaving it out fails the load.
 */
#include <gtest/gtest.h>

#include "engine/input/PointerEvent.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/Joystick.h"
#include "game/composition/GameTypes.h"
#include "game/player/JoystickMover.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

constexpr const char* SCENE = R"({"objects": [
    {"name": "Stick", "components": [{"type": "Joystick", "radius": 90}]},
    {"name": "Visual"},
    {"name": "Mover", "components": [
      {"type": "JoystickMover", "joystick": "Stick", "joystickTrans": "Visual"}]},
    {"name": "Walker", "position": [1, 0, 2], "rotation": [0, 30, 0], "components": [
      {"type": "Player", "speed": 2, "joystick": "Stick"}]},
    {"name": "Unlinked", "components": [{"type": "Player", "speed": 2}]}]})";

TEST(PlayerComponents, PlayerStepsByTheStickTimesItsSpeedWithoutTurning) {
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(SCENE);
    // Stick x moves along world x and stick y along world z. One second at speed 2 takes the
    // walker from (1, 2) to (1 + 1.2, 2 - 1.6) = (2.2, 0.4). Its 30 degree yaw neither bends that
    // path nor changes.
    fixture.input().SetStick({0.6f, -0.8f});
    fixture.Seconds(1.0);
    const auto& walker = fixture.Object("Walker").transform();
    EXPECT_NEAR(walker.position().x, 1.0f + 0.6f * 2.0f, 1e-3f);
    EXPECT_NEAR(walker.position().y, 0.0f, 1e-6f);
    EXPECT_NEAR(walker.position().z, 2.0f - 0.8f * 2.0f, 1e-3f);
    EXPECT_NEAR(walker.eulerAngles().y, 30.0f, 1e-3f);
    // Without a joystick it stays where it is.
    EXPECT_EQ(fixture.Object("Unlinked").transform().position(), glm::vec3(0.0f));
}

TEST(PlayerComponents, JoystickMoverPutsTheJoystickWhereThePointerWentDown) {
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(SCENE);
    auto& mover = fixture.Get<JoystickMover>("Mover");
    auto& stick = fixture.Get<engine::ui::Joystick>("Stick");
    // The handler is called directly, without going through input routing. One press must both
    // move the linked visual, with z set to 0, and start the stick with its base centre at the
    // same point.
    mover.OnPointerDown(engine::PointerEvent{{120.0f, 80.0f}});
    EXPECT_EQ(fixture.Object("Visual").transform().position(), glm::vec3(120.0f, 80.0f, 0.0f));
    EXPECT_TRUE(stick.held());
    EXPECT_EQ(stick.baseCentre(), glm::vec2(120.0f, 80.0f));
    mover.OnPointerUp(engine::PointerEvent{{130.0f, 80.0f}});
    EXPECT_FALSE(stick.held());
}

TEST(PlayerComponents, JoystickMoverWithoutAJoystickIsRefusedWithItsPath) {
    RuntimeFixture fixture(GameRegistry());
    try {
        fixture.Load(
            R"({"objects": [{"name": "Mover", "components": [{"type": "JoystickMover"}]}]})");
        // Reached only if the load succeeds; FAIL records the failure and returns, so it does not
        // end up in the catch below.
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        // Asserted, not merely expected, because the next check indexes the first error.
        ASSERT_EQ(e.errors().size(), 1u);
        EXPECT_NE(e.errors()[0].find("joystick: must name the joystick control"), std::string::npos)
            << e.errors()[0];
    }
}

}  // namespace
