#include "game/ui/PanelKeys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"
#include "game/composition/GameTypes.h"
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

// The headless runner's own frames, as the window's: each begins by forgetting the last one's
// edges, then takes the player's input. The panel is opened (the settings by its HUD button, the
// others as the game shows them), Esc goes down and up a frame later, and the panel is closed a
// few frames on; before, it stayed open.
struct EscCase {
    const char* name;
    const char* panel;
    const char* openButton;  // pressed to open it, or null to show the panel itself
};

void PrintTo(const EscCase& c, std::ostream* os) {
    *os << c.name;
}

class EscDriver : public engine::FrameDriver {
public:
    explicit EscDriver(const EscCase& c) : case_(c) {}

    bool BeforeStep(engine::Runtime& runtime) override {
        engine::Scene& scene = runtime.world().scene();
        ++frame_;
        if (frame_ == 10) {
            if (case_.openButton != nullptr) {
                runtime.ui().PressAt(
                    *scene.Find(case_.openButton)->GetComponent<engine::ui::Button>());
            } else {
                scene.Find(case_.panel)->SetActive(true);
            }
        } else if (frame_ == 20) {
            openBeforeEsc = scene.Find(case_.panel)->activeInHierarchy();
            runtime.input().PressKey(engine::Key::Escape);
        } else if (frame_ == 21) {
            runtime.input().ReleaseKey(engine::Key::Escape);
        } else if (frame_ == 30) {
            openAfterEsc = scene.Find(case_.panel)->activeInHierarchy();
        }
        return true;
    }

    bool openBeforeEsc = false;
    bool openAfterEsc = true;

private:
    EscCase case_;
    int frame_ = 0;
};

class EscInARealRun : public ::testing::TestWithParam<EscCase> {};

TEST_P(EscInARealRun, ClosesTheOpenPanel) {
    EscDriver driver(GetParam());
    engine::HeadlessOptions options;
    options.scene = GEM_ASSETS_DIR "/scenes/main.json";
    options.frames = 31;
    options.drivers = {&driver};
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(engine::HeadlessRunner(GameRegistry()).Run(options, out, err), 0) << err.str();
    EXPECT_TRUE(driver.openBeforeEsc);
    EXPECT_FALSE(driver.openAfterEsc);
}

INSTANTIATE_TEST_SUITE_P(Panels, EscInARealRun,
                         ::testing::Values(EscCase{"Settings", "HUD/Settings Panel",
                                                   "HUD/Settings Button"},
                                           EscCase{"Shop", "Shop UI/Panel", nullptr},
                                           EscCase{"Win", "Win Screen/Win Panel", nullptr},
                                           EscCase{"Offer", "Loot UI/Long Axe Offer", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
