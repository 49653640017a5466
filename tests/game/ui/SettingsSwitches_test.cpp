#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/DataDirectory.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/composition/GameTypes.h"
#include "game/frame/markers/SettingsToggleTypeComponent.h"
#include "game/frame/state/SettingsSO.h"
#include "game/ui/UISettingsManager.h"
#include "tests/game/persistence/StoreTestFiles.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// The shipped scene's switches: the knob slides to +50 when on and -50 when off
// (handleEnabledXPos) over 0.18 s, the picture is "switchOn" or "switchOff".
constexpr float ON = 50.0f;
constexpr double SLIDE = 0.18;
constexpr const char* SOUND = "HUD/Settings Panel/Sound/Switch";
constexpr const char* JOYSTICK = "HUD/Settings Panel/Joystick/Switch";
constexpr const char* MUSIC = "HUD/Settings Panel/Music/Switch";

// The default scene in a data directory of its own; each Start is a new start of the game.
class SettingsSwitches : public ::testing::Test {
protected:
    SettingsSwitches() : previous_(engine::DataDirectory::Get()) {}
    ~SettingsSwitches() override { engine::DataDirectory::Override(previous_); }

    void Start() {
        // A new name each start drops the process-wide store, as a new process would.
        ++starts_;
        engine::DataDirectory::Override(starts_ % 2 ? dir.Path() : dir.Path() / ".");
        game.reset();
        game = std::make_unique<testing_support::RuntimeFixture>(GameRegistry());
        game->runtime().LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
    }
    UISettingsManager& manager() { return game->Get<UISettingsManager>("HUD"); }
    void Press(const char* path) {
        manager().ClickOnSettingsToggle(&game->Get<SettingsToggleTypeComponent>(path));
    }
    float KnobX(const char* path) {
        return game->Get<engine::ui::RectTransform>(std::string(path) + "/Knob").anchoredPosition.x;
    }
    const std::string& Picture(const char* path) {
        return game->Get<engine::ui::Image>(path).sprite();
    }
    const SettingsSO& record() {
        return dynamic_cast<const SettingsSO&>(
            *game->runtime().sceneDocument()->FindRecord("settings"));
    }

    storetest::TempDir dir;
    std::unique_ptr<testing_support::RuntimeFixture> game;

private:
    std::filesystem::path previous_;
    int starts_ = 0;
};

TEST_F(SettingsSwitches, KnobAndPictureFollowTheStateAtStartAndOnAPress) {
    Start();  // a fresh install: all on
    game->Seconds(SLIDE + 0.05);
    for (const char* path : {SOUND, JOYSTICK, MUSIC}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Picture(path), "switchOn");
        EXPECT_FLOAT_EQ(KnobX(path), ON);
    }
    EXPECT_TRUE(record().IsSFXOn);
    EXPECT_TRUE(record().IsAnalogOn);

    // The picture changes at once; the knob slides, neither jumping nor stopping short.
    Press(SOUND);
    EXPECT_EQ(Picture(SOUND), "switchOff");
    game->Seconds(SLIDE / 2);
    EXPECT_LT(KnobX(SOUND), ON);
    EXPECT_GT(KnobX(SOUND), -ON);
    game->Seconds(SLIDE);
    EXPECT_FLOAT_EQ(KnobX(SOUND), -ON);
    EXPECT_FALSE(record().IsSFXOn);
    EXPECT_TRUE(record().IsAnalogOn);
    EXPECT_EQ(Picture(JOYSTICK), "switchOn");
    manager().ClickOnClose();

    // The next start shows the saved state: the sound switch off, its knob sliding to -50.
    Start();
    EXPECT_EQ(Picture(SOUND), "switchOff");
    EXPECT_EQ(Picture(JOYSTICK), "switchOn");
    game->Seconds(SLIDE + 0.05);
    EXPECT_FLOAT_EQ(KnobX(SOUND), -ON);
    EXPECT_FLOAT_EQ(KnobX(JOYSTICK), ON);
    EXPECT_FALSE(record().IsSFXOn);
    EXPECT_TRUE(record().IsAnalogOn);
}

struct Heard {
    std::vector<bool> states;
    void Changed(bool state) { states.push_back(state); }
};

TEST_F(SettingsSwitches, TheJoystickSwitchPressedTwiceAnnouncesBothAndSavesNothing) {
    Start();
    const std::string saved = storetest::ReadBytes(dir.StoreFile());
    Heard heard;
    manager().OnAnalogSettingsChanged.Add<&Heard::Changed>(&heard);
    Press(JOYSTICK);
    game->Frames(1);
    Press(JOYSTICK);
    game->Seconds(SLIDE + 0.05);
    EXPECT_EQ(heard.states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(record().IsAnalogOn);
    EXPECT_FLOAT_EQ(KnobX(JOYSTICK), ON);
    EXPECT_EQ(storetest::ReadBytes(dir.StoreFile()), saved);
    manager().OnAnalogSettingsChanged.Remove<&Heard::Changed>(&heard);
}

}  // namespace
