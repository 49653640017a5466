#include "game/ui/PanelPop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

constexpr const char* PANEL = "HUD/Settings Panel";

// The settings panel of the default world pops in each time it is shown: it starts at 0.8 of its
// size, overshoots, and settles at full size within a fifth of a second (12 frames); hidden
// mid-pop, it comes back at full size and pops again. It is shown and hidden as before.
TEST(PanelPop, TheSettingsPanelGrowsToFullSizeEachTimeItIsShown) {
    MainSceneWorld world;
    world.Frames(1);
    engine::SceneObject& panel = world.Object(PANEL);
    auto scale = [&panel] { return panel.transform().localScale().x; };
    auto& open = world.Get<engine::ui::Button>("HUD/Settings Button");

    open.Click();
    EXPECT_TRUE(panel.activeInHierarchy());
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    float largest = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        world.Frames(1);
        largest = std::max(largest, scale());
    }
    EXPECT_GT(largest, 1.0f) << "it overshoots a little";
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    world.Get<engine::ui::Button>("HUD/Settings Panel/Close").Click();
    EXPECT_FALSE(panel.activeInHierarchy());
    open.Click();
    world.Frames(2);
    world.Get<engine::ui::Button>("HUD/Settings Panel/Close").Click();
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    open.Click();
    EXPECT_FLOAT_EQ(scale(), 0.8f);
}

}  // namespace
