/*
 * Checks the backpack bar, pulse, counters, level badge and joystick of the default world by
 * writing saved progress, starting the world and reading back what its UI objects hold. Progress
 * must be saved before the world is built, because the first labels and bars come from what was
 * loaded. After that, tests call the game's managers directly and mostly read the UI without
 * running a frame, so those changes have to arrive within the call. Frames are run where time
 * matters: the pulse, the badge and the miner's walk. The preference store is shared by everything
 * in the process, so a test sets the keys it relies on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/Pool.h"
#include "game/frame/markers/SettingsToggleTypeComponent.h"
#include "game/persistence/PreferenceStore.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/EconomyManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingsManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// The default world's HUD, as the shipped scene wires it.
constexpr const char* BAR = "HUD/Backpack/Bar/Fill";
// The object whose scale the pulse changes; the bar sits below it in the hierarchy.
constexpr const char* PULSED = "HUD/Backpack";
// The shipped pulse: from 1 out to 1.12 and back, 0.35 s (21 frames) a swing.
constexpr float NORMAL = 1.0f;
constexpr float SWING = 0.12f;
// 0.35 s at 60 frames a second is 21 frames, so a whole pulse, out and back, takes 42.
constexpr int SWING_FRAMES = 21;
// The bar's colour in the scene data; only its green channel follows the fill.
constexpr float RED = 0.85f;
constexpr float BLUE = 0.25f;

// Saved progress for the next start of the default world.
void Saved(std::initializer_list<std::pair<const char*, int>> values) {
    // Writes just the keys listed, so a count that must be zero has to be listed as 0.
    for (const auto& [key, value] : values) {
        PreferenceStore::Instance().SetInt(key, value);
    }
    PreferenceStore::Instance().Save();
}

// The default world with a backpack of 10, `jsp` of them saved as carried.
struct Hud {
    MainSceneWorld world;

    // The comma operator runs Saved before the scene-editing lambda is handed to the world's
    // constructor. Saving in the constructor body would be too late, since `world` is built by
    // then.
    explicit Hud(int jsp = 0, int coins = 0)
        : world(
              (Saved({{"JSP", jsp}, {"QRZ", 0}, {"LAP", 0}, {"BackpackUpLvl", 0}, {"COIN", coins}}),
               [](nlohmann::json& scene) {
                   scene["records"]["backpackSettings"]["StartingCapacity"] = 10;
               })) {}

    const engine::ui::Image& Bar() { return world.Get<engine::ui::Image>(BAR); }
    float Scale() { return world.Object(PULSED).transform().localScale().x; }
    const std::string& Label(const std::string& path) {
        return world.Get<engine::ui::Text>("HUD/" + path).text();
    }
    BackpackManager& backpack() { return world.Get<BackpackManager>("Game"); }
    // Takes the loot from the pool and hands it to the backpack, so the bar and the labels react
    // as they would to a stone gained in play.
    void AddJsp() {
        backpack().AddNewStoneLoot(Pool::Instance().Get(PoolObjectTag::StoneLoot_JSP));
    }
};

// The pulse after `frames` frames of it: linear, out and back.
float PulseAt(int frames) {
    // The remainder folds any frame count into one 42-frame pulse, and the second half is
    // mirrored. Frame 7 gives 1 + 0.12 * 7 / 21 = 1.04; frame 35 is 42 - 35 = 7 frames from rest,
    // so 1.04 again.
    const int inSwing = frames % (2 * SWING_FRAMES);
    const int out = inSwing <= SWING_FRAMES ? inSwing : 2 * SWING_FRAMES - inSwing;
    return NORMAL + SWING * static_cast<float>(out) / SWING_FRAMES;
}

// One load of the backpack and what the HUD must show for it. The green channel is 1 - 0.8 * fill,
// so 4 of 10 gives 1 - 0.32 = 0.68.
struct BarCase {
    const char* name;
    int carried;
    float fill;
    float green;
    bool pulses;
    const char* reads;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BarCase; failures then print the case's name.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class BackpackBar : public ::testing::TestWithParam<BarCase> {};

// A backpack of 10 loaded with what the save carries, over-full included (a save made before the
// tuning was lowered): the used share, the green channel from 1 down to 0.2, what the bar reads
// and the pulse.
TEST_P(BackpackBar, ShowsTheShareInUseAndPulsesFromFullOn) {
    const BarCase& c = GetParam();
    Hud hud(c.carried);
    EXPECT_FLOAT_EQ(hud.Bar().fillAmount(), c.fill);
    // Green is computed from the fill and gets a tolerance, while the other channels must equal
    // the scene's values exactly.
    EXPECT_NEAR(hud.Bar().color().g, c.green, 1e-6f);
    EXPECT_EQ(hud.Bar().color().r, RED);
    EXPECT_EQ(hud.Bar().color().b, BLUE);
    EXPECT_EQ(hud.Bar().color().a, 1.0f);
    // The counter shows the true count even when over-full: 12 carried reads 12, while the fill
    // stops at 1.
    EXPECT_EQ(hud.Label("Resources/JSP/Value"), std::to_string(c.carried));
    EXPECT_EQ(hud.Label("Backpack/Bar/Text"), c.reads);
    hud.world.Frames(7);
    EXPECT_NEAR(hud.Scale(), c.pulses ? PulseAt(7) : NORMAL, 1e-4f);
    // 28 more frames make 35 in all, where the pulse has the same size as at frame 7 but is
    // shrinking.
    hud.world.Frames(SWING_FRAMES + 7);
    EXPECT_NEAR(hud.Scale(), c.pulses ? PulseAt(SWING_FRAMES + 14) : NORMAL, 1e-4f)
        << "on its way back";
}

// The over-full row would be 12 / 10 = 1.2 without the cap at 1. Row names become test names, so
// they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, BackpackBar,
                         ::testing::Values(BarCase{"Empty", 0, 0.0f, 1.0f, false, "0/10"},
                                           BarCase{"FourOfTen", 4, 0.4f, 0.68f, false, "4/10"},
                                           BarCase{"NineOfTen", 9, 0.9f, 0.28f, false, "9/10"},
                                           BarCase{"Full", 10, 1.0f, 0.2f, true, "FULL"},
                                           BarCase{"OverFull", 12, 1.0f, 0.2f, true, "FULL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameplayHUD, TheSceneCheckRefusesAHudWithoutItsBarOrItsPulsedElement) {
    for (const char* field : {"backpackFill", "backpackToScale"}) {
        SCOPED_TRACE(field);
        try {
            MainSceneWorld world([field](nlohmann::json& scene) {
                for (auto& o : scene["objects"]) {
                    if (o["name"] == "HUD") {
                        // Index 1 is the component's place in the HUD object's list, and the
                        // expected message below names the same index; reordering the components
                        // in the scene breaks both.
                        o["components"][1].erase(field);
                    }
                }
            });
            // Reached only if the world loaded in spite of the erased field.
            ADD_FAILURE() << "loaded";
        } catch (const engine::scene::SceneLoadError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("].components[1].") + field +
                                                       ": must name the"));
        }
    }
}

TEST(GameplayHUD, OneStoneOutStopsThePulseAndFillingAgainResumesTheSameOne) {
    // The recorder has to exist before the world, as the pulse already starts while a full
    // backpack loads.
    ui_testing::TraceRecorder trace;
    Hud hud(10);
    hud.world.Frames(7);
    ASSERT_NEAR(hud.Scale(), PulseAt(7), 1e-4f);

    hud.backpack().RemoveStone(StoneType::JSP, 1);
    EXPECT_EQ(hud.Scale(), NORMAL) << "restored at once";
    EXPECT_FLOAT_EQ(hud.Bar().fillAmount(), 0.9f);
    EXPECT_EQ(hud.Label("Resources/JSP/Value"), "9");
    hud.world.Frames(5);
    EXPECT_EQ(hud.Scale(), NORMAL);

    // The paused pulse goes on from where it stopped; a new one would start its swing again.
    hud.AddJsp();
    EXPECT_EQ(hud.Label("Resources/JSP/Value"), "10");
    EXPECT_FLOAT_EQ(hud.Bar().fillAmount(), 1.0f);
    // Seven frames ran before the pause and the five paused ones do not count, so this is frame 8,
    // about 1.046. A restarted pulse would be at frame 1, about 1.006.
    hud.world.Frames(1);
    EXPECT_NEAR(hud.Scale(), PulseAt(8), 1e-4f);

    std::vector<std::string> pulses;
    for (const std::string& line : trace.lines) {
        // rfind with position 0 matches only at the start of the line, so this keeps the pulse
        // lines and drops other traces.
        if (line.rfind("ui.pulse ", 0) == 0) {
            pulses.push_back(line);
        }
    }
    const std::string target = R"({"target":"HUD/Backpack","action":)";
    // Comparing the whole list also proves that no second start was traced.
    EXPECT_EQ(pulses, (std::vector<std::string>{"ui.pulse " + target + R"("start"})",
                                                "ui.pulse " + target + R"("pause"})",
                                                "ui.pulse " + target + R"("resume"})"}));
}

TEST(GameplayHUD, ACapacityUpgradeWhileFullStopsThePulse) {
    Hud hud(10, 100);
    hud.world.Frames(7);
    hud.world.Get<UpgradeManager>("Game").UnlockNext(UpgradeType::BackpackSpace);
    // The ten stones now fill half of the larger backpack, and green follows: 1 - 0.8 * 0.5 = 0.6.
    EXPECT_FLOAT_EQ(hud.Bar().fillAmount(), 0.5f);
    EXPECT_NEAR(hud.Bar().color().g, 0.6f, 1e-6f);
    EXPECT_EQ(hud.Scale(), NORMAL);
    hud.world.Frames(10);
    EXPECT_EQ(hud.Scale(), NORMAL);
}

TEST(GameplayHUD, CoinsAndStonesShowTheLoadedCountsAndFollowChanges) {
    Saved({{"QRZ", 5}, {"LAP", 3}, {"COIN", 1234}, {"JSP", 7}});
    MainSceneWorld world;
    // The return type is spelled out because a lambda would otherwise return a copy of the string.
    auto label = [&](const char* path) -> const std::string& {
        return world.Get<engine::ui::Text>(std::string("HUD/Resources/") + path + "/Value").text();
    };
    EXPECT_EQ(label("Coins"), "1234");
    EXPECT_EQ(label("JSP"), "7");
    EXPECT_EQ(label("QRZ"), "5");
    EXPECT_EQ(label("LAP"), "3");
    world.Get<EconomyManager>("Game").ReduceCoins(1000);
    EXPECT_EQ(label("Coins"), "234");
    world.Get<BackpackManager>("Game").RemoveStone(StoneType::LAP, 3);
    EXPECT_EQ(label("LAP"), "0");
    EXPECT_EQ(label("JSP"), "7");
}

// The experience table [0, 120, 200, 300]: levels 1 to 3, 3 the highest.
TEST(GameplayHUD, LevelAndExperienceShowTheirTextAndBarThenMaxAtTheTop) {
    Saved({{"Lvl", 1}, {"Xp", 35}});
    MainSceneWorld world([](nlohmann::json& scene) {
        scene["records"]["playerLevelSettings"]["XpLevel"] = {0, 120, 200, 300};
    });
    auto text = [&](const char* path) -> const std::string& {
        return world.Get<engine::ui::Text>(std::string("HUD/Level/") + path).text();
    };
    auto bar = [&] { return world.Get<engine::ui::Image>("HUD/Level/XP Bar/Fill").fillAmount(); };
    EXPECT_EQ(text("Badge/Number"), "1");
    EXPECT_EQ(text("XP Bar/Text"), "35/120");
    EXPECT_FLOAT_EQ(bar(), 35.0f / 120.0f);

    auto& level = world.Get<PlayerLevelManager>("Game");
    // 35 + 100 = 135 passes the 120 needed for level 1, leaving 15 towards the 200 of level 2.
    level.OnMineDestroyed(100);
    EXPECT_EQ(text("Badge/Number"), "2");
    EXPECT_EQ(text("XP Bar/Text"), "15/200") << "the surplus carried over";
    EXPECT_FLOAT_EQ(bar(), 15.0f / 200.0f);

    // 15 + 190 = 205 passes 200 and reaches the last level, where no count is shown any more.
    level.OnMineDestroyed(190);
    EXPECT_EQ(text("Badge/Number"), "3");
    EXPECT_EQ(text("XP Bar/Text"), "MAX");
    EXPECT_EQ(bar(), 1.0f);
}

// A level gained while playing pops the badge out and back and plays the fanfare; the level
// loaded at start does neither.
TEST(GameplayHUD, ALevelGainedPopsTheBadgeWithItsFanfare) {
    Saved({{"Lvl", 1}, {"Xp", 0}});
    // Recording begins before the world loads, so a fanfare played by the loaded level would be
    // caught below.
    ui_testing::TraceRecorder trace;
    const auto sounds = [&] {
        std::vector<std::string> heard;
        for (const std::string& line : trace.lines) {
            if (line.rfind("sound ", 0) == 0) {
                heard.push_back(line);
            }
        }
        return heard;
    };
    MainSceneWorld world;
    world.Frames(2);
    const auto scale = [&] { return world.Object("HUD/Level/Badge").transform().localScale().x; };
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(sounds().empty()) << ::testing::PrintToString(sounds());

    world.Get<PlayerLevelManager>("Game").OnMineDestroyed(1000);
    world.Seconds(0.1);
    EXPECT_GT(scale(), 1.1f) << "on its way out";
    world.Seconds(0.4);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "and back";
    EXPECT_EQ(sounds(), std::vector<std::string>{R"(sound {"type":"LevelUp","action":"play"})"});
}

TEST(GameplayHUD, AStartAtTheLastLevelShowsMaxAndAFullBar) {
    // The saved 40 experience must not show: at the top level the text and the bar ignore it.
    Saved({{"Lvl", 3}, {"Xp", 40}});
    MainSceneWorld world([](nlohmann::json& scene) {
        scene["records"]["playerLevelSettings"]["XpLevel"] = {0, 120, 200, 300};
    });
    EXPECT_EQ(world.Get<engine::ui::Text>("HUD/Level/Badge/Number").text(), "3");
    EXPECT_EQ(world.Get<engine::ui::Text>("HUD/Level/XP Bar/Text").text(), "MAX");
    EXPECT_EQ(world.Get<engine::ui::Image>("HUD/Level/XP Bar/Fill").fillAmount(), 1.0f);
}

// Returns a value so that it can initialise a member of Stick.
bool JoystickShown() {
    PreferenceStore::Instance().SetBool("Joystick", true);
    return PreferenceStore::Instance().Save();
}

// The default world with the joystick setting on and a finger on the screen, below the HUD.
struct Stick {
    // Members are built in declaration order, so this must stay above `world` for the setting to
    // be saved before the world reads it.
    bool shown = JoystickShown();
    MainSceneWorld world;
    static constexpr glm::vec2 DOWN{540, 1400};

    // Input is fed between BeginFrame and the world's step, so the step sees it as this frame's
    // input. With no callback the empty function is skipped, since calling it would throw.
    void Frame(const std::function<void(engine::Input&)>& happen = {}) {
        world.input().BeginFrame();
        if (happen) {
            happen(world.input());
        }
        world.Frames(1);
    }
    // Press and move go into separate frames, so the stick is first touched at DOWN and then
    // pulled towards `to`.
    void Drag(glm::vec2 to) {
        Frame([](engine::Input& in) { in.PressPointer(DOWN); });
        Frame([to](engine::Input& in) { in.MovePointer(to); });
    }
    engine::ui::Joystick& joystick() { return world.Get<engine::ui::Joystick>("Joystick"); }
    glm::vec3 Miner() { return world.Object("Miner").transform().position(); }
    glm::vec4 Colour(const char* image) {
        return world.Get<engine::ui::Image>(std::string("Joystick/") + image).color();
    }
    // Goes through the settings panel's own switch; each call flips the setting, so a second one
    // brings the stick back.
    void SwitchAnalog() {
        world.Get<UISettingsManager>("HUD").ClickOnSettingsToggle(
            &world.Get<SettingsToggleTypeComponent>("HUD/Settings Panel/Joystick/Switch"));
    }
};

TEST(GameplayHUD, WithTheJoystickSettingOffTheStickIsUnseenButStillMovesTheMiner) {
    Stick s;
    EXPECT_EQ(s.Colour("Base"), glm::vec4(1.0f)) << "opaque at start, whatever the scene says";
    s.SwitchAnalog();
    EXPECT_EQ(s.Colour("Base"), glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(s.Colour("Knob"), glm::vec4(1, 1, 1, 0));

    const glm::vec3 before = s.Miner();
    s.Drag(Stick::DOWN + glm::vec2(90, 0));
    // Being unseen changes only the colours' alpha; a pull of 90 pixels still counts as full
    // deflection.
    EXPECT_FLOAT_EQ(s.joystick().Horizontal(), 1.0f);
    s.world.Seconds(0.5);
    EXPECT_GT(s.Miner().x - before.x, 1.0f);

    s.SwitchAnalog();
    EXPECT_EQ(s.Colour("Base"), glm::vec4(1.0f));
    EXPECT_EQ(s.Colour("Knob"), glm::vec4(1.0f));
}

TEST(GameplayHUD, AnOpenedMenuReleasesTheStickAndTheMinerStops) {
    Stick s;
    // Screen y grows downwards, so -90 is a push up and reads as Vertical +1.
    s.Drag(Stick::DOWN + glm::vec2(0, -90));
    ASSERT_FLOAT_EQ(s.joystick().Vertical(), 1.0f);
    s.world.Seconds(0.3);

    s.world.Get<UIManager>("HUD").OnSomeMenuOpen();
    EXPECT_EQ(s.joystick().Horizontal(), 0.0f);
    EXPECT_EQ(s.joystick().Vertical(), 0.0f);
    EXPECT_EQ(s.joystick().knobCentre(), s.joystick().baseCentre());
    // The finger is still down and moving, but the stick stays released and the miner stops.
    s.Frame([](engine::Input& in) { in.MovePointer(Stick::DOWN + glm::vec2(90, 0)); });
    // Gives the miner half a second to come to rest before the position is taken; the next half
    // second must not change it.
    s.world.Seconds(0.5);
    const glm::vec3 stopped = s.Miner();
    s.world.Seconds(0.5);
    EXPECT_EQ(s.joystick().Horizontal(), 0.0f);
    EXPECT_NEAR(glm::distance(s.Miner(), stopped), 0.0f, 1e-4f);
}

}  // namespace
