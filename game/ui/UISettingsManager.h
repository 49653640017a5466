#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/frame/Enums.h"
#include "game/persistence/SaveLoadUser.h"
#include "game/ui/SettingsToggle.h"

namespace engine::ui {
class RectTransform;
}
namespace Tessel::uiFlowController::controller {
class UIFlowController;
}

class AudioManager;
class SaveLoadManager;
class SettingsSO;
class SettingsToggleTypeComponent;

// The player settings (sound effects, the visible joystick, the music, the vibration) and the
// panel that switches them. At start it loads them from the saved progress and announces them; a
// switch flips its setting at once (announced, animated, clicked); closing the panel writes them
// and saves. Where the device cannot vibrate, the vibration switch's row is folded away: hidden,
// with the rows above and below it drawn together and the card shortened by one row.
class UISettingsManager : public engine::Component, public SaveLoadUser {
public:
    // Raised with the sound setting each time a switch applies it (also at start), before it is
    // saved (closing the panel saves). Handlers apply it (mute, show the stick) and save nothing.
    engine::Event<bool> OnSFXSettingsChanged{"UISettingsManager", "OnSFXSettingsChanged"};
    // Raised with the joystick setting each time a switch applies it (also at start). Handlers
    // as for OnSFXSettingsChanged.
    engine::Event<bool> OnAnalogSettingsChanged{"UISettingsManager", "OnAnalogSettingsChanged"};
    // Raised with the music setting each time a switch applies it (also at start). Handlers
    // as for OnSFXSettingsChanged.
    engine::Event<bool> OnMusicSettingsChanged{"UISettingsManager", "OnMusicSettingsChanged"};
    // Raised with the vibration setting each time a switch applies it (also at start). Handlers
    // as for OnSFXSettingsChanged.
    engine::Event<bool> OnVibrationSettingsChanged{"UISettingsManager",
                                                   "OnVibrationSettingsChanged"};

    // Button handlers.
    void ClickOnSettingsToggle(SettingsToggleTypeComponent* settingsToggleTypeComponent);
    void ClickOnClose();

    void Save() override;
    void Load() override;

    static void Describe(engine::scene::FieldsOf<UISettingsManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;

private:
    void ApplyState(SettingsToggleType stt, const SettingsToggle& toggle);
    void FoldAwayVibrationRow();

    std::vector<SettingsToggleType> settingsToggleTypes;
    std::vector<SettingsToggle> settingsToggles;
    std::string bgOn;
    std::string bgOff;
    float handleEnabledXPos = 40.0f;       // canvas units: the knob's x when on, -x when off
    float toggleAnimationDuration = 0.2f;  // seconds of game time
    engine::tween::Ease toggleAnimationEase = engine::tween::DEFAULT_EASE;
    // The vibration switch's row and the card behind the rows, and the rows' spacing in the
    // canvas's units: the row folded away takes that much out of the card.
    engine::ui::RectTransform* vibrationRow = nullptr;
    engine::ui::RectTransform* card = nullptr;
    float rowPitch = 130.0f;

    Tessel::uiFlowController::controller::UIFlowController* uIFlowController = nullptr;
    SettingsSO* settingsSO = nullptr;
    AudioManager* audioManager = nullptr;
    SaveLoadManager* saveLoadManager = nullptr;

    std::vector<bool> settingsTogglesStates;
    // The knob slide of each switch, so that a new press takes over from a running slide.
    std::vector<engine::tween::Tween> knobSlides_;
};
