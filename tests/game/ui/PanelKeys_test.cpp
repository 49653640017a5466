#include "game/ui/PanelKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// One frame with `key` going down and held, or up.
void Key(MainSceneWorld& world, engine::Key key, bool down) {
    engine::Input& input = world.input();
    input.BeginFrame();
    if (down) {
        input.PressKey(key);
    } else {
        input.ReleaseKey(key);
    }
    world.Frames(1);
}

bool Open(MainSceneWorld& world, const char* panel) {
    return world.Object(panel).activeInHierarchy();
}

// In the default world: with no panel open the keys walk; with the settings open they do not,
// and Esc closes it through its close button; once closed the keys walk again.
TEST(PanelKeys, AnOpenPanelStopsTheKeysAndEscClosesItThroughItsButton) {
    MainSceneWorld world;
    world.input().SetScreenSize({1080, 1920});
    world.Frames(2);
    auto& stick = world.Get<engine::ui::Joystick>("Joystick");
    Key(world, engine::Key::W, true);
    EXPECT_FLOAT_EQ(stick.Vertical(), 1.0f);
    Key(world, engine::Key::W, false);

    world.Get<engine::ui::Button>("HUD/Settings Button").Click();
    world.Frames(1);
    ASSERT_TRUE(Open(world, "HUD/Settings Panel"));
    Key(world, engine::Key::W, true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.0f);

    // Esc goes down: the close button takes a press on the next frame, as a tap.
    Key(world, engine::Key::Escape, true);
    world.Frames(2);
    EXPECT_FALSE(Open(world, "HUD/Settings Panel"));
    world.Frames(1);
    EXPECT_FLOAT_EQ(stick.Vertical(), 1.0f);
}

// The top open panel is the last listed that is open; none open, none.
TEST(PanelKeys, EscPicksTheTopOpenPanel) {
    MainSceneWorld world;
    world.Frames(1);
    const auto& keys = world.Get<PanelKeys>("Panel Keys");
    EXPECT_EQ(keys.TopOpenClose(), nullptr);
    world.Object("Shop UI/Panel").SetActive(true);
    EXPECT_EQ(keys.TopOpenClose()->gameObject().Path(), "Shop UI/Panel/Close");
    world.Object("Win Screen/Win Panel").SetActive(true);
    EXPECT_EQ(keys.TopOpenClose()->gameObject().Path(), "Win Screen/Win Panel/Close");
}

}  // namespace
