#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DataDirectory.h"
#include "engine/ui/Image.h"
#include "game/composition/GameTypes.h"
#include "game/frame/markers/SettingsToggleTypeComponent.h"
#include "game/ui/UISettingsManager.h"
#include "tests/game/persistence/StoreTestFiles.h"
#include "tests/support/RecordingHaptics.h"
#include "tests/support/RuntimeFixture.h"

namespace audio_testing {

constexpr const char* SOUND_SWITCH = "HUD/Settings Panel/Sound/Switch";
constexpr const char* MUSIC_SWITCH = "HUD/Settings Panel/Music/Switch";
constexpr const char* VIBRATION_SWITCH = "HUD/Settings Panel/Vibration/Switch";

// The shipped scene on a device that can vibrate or not (its pulses recorded), in a data
// directory of its own; each Start is a new start of the game on the same saved progress.
class SettingsDevice : public ::testing::Test {
protected:
    SettingsDevice() : previous_(engine::DataDirectory::Get()) {}
    ~SettingsDevice() override { engine::DataDirectory::Override(previous_); }

    void Start(bool canVibrate) {
        // A new name each start drops the process-wide store, as a new process would.
        ++starts_;
        engine::DataDirectory::Override(starts_ % 2 ? dir.Path() : dir.Path() / ".");
        game.reset();
        game = std::make_unique<testing_support::RuntimeFixture>(GameRegistry());
        game->runtime().UseHaptics(
            std::make_unique<testing_support::RecordingHaptics>(canVibrate, pulses));
        game->runtime().LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
        game->Frames(2);
    }
    UISettingsManager& settings() { return game->Get<UISettingsManager>("HUD"); }
    void Press(const char* path) {
        settings().ClickOnSettingsToggle(&game->Get<SettingsToggleTypeComponent>(path));
    }
    const std::string& Picture(const char* path) {
        return game->Get<engine::ui::Image>(path).sprite();
    }

    storetest::TempDir dir;
    std::vector<int> pulses;
    std::unique_ptr<testing_support::RuntimeFixture> game;

private:
    std::filesystem::path previous_;
    int starts_ = 0;
};

}  // namespace audio_testing
