/*
 * Keeps four on/off settings in one list of states, indexed by the setting's enum value, and moves
 * the panel's switches to match. Start fills the list through Load, then sends each switch through
 * ApplyState, the same step a press takes after flipping its state. ApplyState reads the state,
 * raises the matching event and redraws the switch. A press changes the states in memory, and
 * closing the panel hands them to the save manager.
 */
#include "game/ui/UISettingsManager.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/frame/markers/SettingsToggleTypeComponent.h"
#include "game/frame/state/SettingsSO.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/ui/flow/controller/UIFlowController.h"

void SettingsToggle::Describe(engine::scene::FieldsOf<SettingsToggle>& f) {
    f.Field("Handle", &SettingsToggle::Handle).Field("BG", &SettingsToggle::BG);
}

// CheckSceneData reports its errors under these same quoted names, so a field renamed here has to
// be renamed there too.
void UISettingsManager::Describe(engine::scene::FieldsOf<UISettingsManager>& f) {
    using U = UISettingsManager;
    f.Field("settingsToggleTypes", &U::settingsToggleTypes)
        .Field("settingsToggles", &U::settingsToggles)
        .Field("bgOn", &U::bgOn)
        .Field("bgOff", &U::bgOff)
        .Field("handleEnabledXPos", &U::handleEnabledXPos)
        .Field("toggleAnimationDuration", &U::toggleAnimationDuration)
        .Field("toggleAnimationEase", &U::toggleAnimationEase)
        .Field("vibrationRow", &U::vibrationRow)
        .Field("card", &U::card)
        .Field("rowPitch", &U::rowPitch)
        .Receive("uIFlowController", &U::uIFlowController)
        .Receive("settingsSO", &U::settingsSO)
        .Receive("audioManager", &U::audioManager)
        .Receive("saveLoadManager", &U::saveLoadManager);
}

// Start and the button handlers index the lists and follow these pointers without testing them, so
// what they rely on is checked here.
void UISettingsManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // A switch is picked by its type's value when pressed, so the lists follow the type order.
    const std::vector<SettingsToggleType> expected = {
        SettingsToggleType::sfx, SettingsToggleType::analog, SettingsToggleType::music,
        SettingsToggleType::vibration};
    if (settingsToggleTypes != expected) {
        check.Error("settingsToggleTypes",
                    "must be [\"sfx\", \"analog\", \"music\", \"vibration\"], in that order");
    }
    // One error is reported at a time: with both missing, vibrationRow is named first. The parent
    // test below needs a row that is not null, hence the else.
    if (vibrationRow == nullptr || card == nullptr) {
        check.Error(vibrationRow == nullptr ? "vibrationRow" : "card",
                    "must name the vibration switch's row and the card behind the rows, which "
                    "fold together where the device cannot vibrate");
    } else if (vibrationRow->transform().parent() == nullptr) {
        check.Error("vibrationRow", "the row must sit on the panel beside the other rows");
    }
    if (rowPitch <= 0.0f) {
        check.Error("rowPitch", "must be above 0 (canvas units between two rows)");
    }
    // ApplyState and the press handler use a type's value as the index into both lists, so their
    // lengths have to agree.
    if (settingsToggles.size() != settingsToggleTypes.size()) {
        check.Error("settingsToggles", "needs one switch per entry of settingsToggleTypes");
    }
    for (std::size_t i = 0; i < settingsToggles.size(); ++i) {
        if (settingsToggles[i].Handle == nullptr || settingsToggles[i].BG == nullptr) {
            check.Error("settingsToggles[" + std::to_string(i) + "]",
                        "a switch needs its Handle and its BG");
        }
    }
    // An empty sprite name passes; a name that is set but absent from the atlas is reported.
    for (const auto& [field, sprite] : {std::pair{"bgOn", &bgOn}, std::pair{"bgOff", &bgOff}}) {
        if (!sprite->empty() && !engine::SpriteAtlas::Exists(*sprite)) {
            check.Error(field, engine::ui::Image::UnknownSpriteMessage(*sprite));
        }
    }
}

// Reads the saved values into the states without raising an event; Start does the announcing
// through ApplyState. The list is first reset to one false per configured type, and the size tests
// keep the writes inside a list shorter than four.
void UISettingsManager::Load() {
    settingsTogglesStates.assign(settingsToggleTypes.size(), false);
    if (!settingsTogglesStates.empty()) {
        settingsTogglesStates[engine::Index(SettingsToggleType::sfx)] = saveLoadManager->Sound();
        settingsSO->IsSFXOn = settingsTogglesStates[engine::Index(SettingsToggleType::sfx)];
    }
    if (settingsTogglesStates.size() > engine::Index(SettingsToggleType::analog)) {
        settingsTogglesStates[engine::Index(SettingsToggleType::analog)] =
            saveLoadManager->Joystick();
        settingsSO->IsAnalogOn = settingsTogglesStates[engine::Index(SettingsToggleType::analog)];
    }
    // Vibration comes after music in the type order, so a list long enough for vibration has room
    // for both.
    if (settingsTogglesStates.size() > engine::Index(SettingsToggleType::vibration)) {
        settingsTogglesStates[engine::Index(SettingsToggleType::music)] = saveLoadManager->Music();
        settingsTogglesStates[engine::Index(SettingsToggleType::vibration)] =
            saveLoadManager->Vibration();
    }
}

// Load has to come first, because ApplyState reads the list that it sizes. The vibration setting
// is still announced when its row is folded away.
void UISettingsManager::Start() {
    Load();
    const auto* haptics = world().Find<engine::Haptics>();
    if (haptics == nullptr || !haptics->CanVibrate()) {
        FoldAwayVibrationRow();
    }
    for (std::size_t j = 0; j < settingsToggles.size() && j < settingsToggleTypes.size(); ++j) {
        ApplyState(settingsToggleTypes[j], settingsToggles[j]);
    }
}

// Expects the state to be set already and does not change it. Listeners hear the event before the
// switch's picture and knob are updated.
void UISettingsManager::ApplyState(SettingsToggleType stt, const SettingsToggle& toggle) {
    const bool state = settingsTogglesStates[engine::Index(stt)];
    // Announced on every application, changed or not.
    if (stt == SettingsToggleType::analog) {
        settingsSO->IsAnalogOn = state;
        OnAnalogSettingsChanged.Raise(state);
    } else if (stt == SettingsToggleType::sfx) {
        settingsSO->IsSFXOn = state;
        OnSFXSettingsChanged.Raise(state);
    } else if (stt == SettingsToggleType::music) {
        OnMusicSettingsChanged.Raise(state);
    } else if (stt == SettingsToggleType::vibration) {
        OnVibrationSettingsChanged.Raise(state);
    }
    // The picture changes at once; only the knob slides.
    toggle.BG->SetSprite(state ? bgOn : bgOff);
    // The slide's callbacks run after this call has returned, so they capture this local pointer
    // by value.
    engine::ui::RectTransform* handle = toggle.Handle;
    const float x = state ? handleEnabledXPos : -handleEnabledXPos;
    if (auto* tweens = world().Find<engine::tween::TweenRunner>()) {
        // The resize takes effect on the first call; later calls find the same size and leave the
        // other switches' slides running.
        knobSlides_.resize(settingsToggles.size());
        engine::tween::Tween& slide = knobSlides_[engine::Index(stt)];
        // Stops the switch's previous slide, so that two never write the same x. A quick second
        // press then starts from wherever the knob has got to.
        slide.Kill();
        slide = tweens
                    ->ToFloat([handle] { return handle->anchoredPosition.x; },
                              [handle](float v) { handle->anchoredPosition.x = v; }, x,
                              toggleAnimationDuration, &handle->gameObject())
                    .SetEase(toggleAnimationEase);
    } else {
        handle->anchoredPosition.x = x;
    }
}

// Meant to run once, as Start does: each call shifts the siblings and shortens the card again.
void UISettingsManager::FoldAwayVibrationRow() {
    vibrationRow->gameObject().SetActive(false);
    // The rows above come down and those below go up by half a row each, so the panel stays
    // centred; the card loses the row's height.
    const float at = vibrationRow->anchoredPosition.y;
    // Every sibling with a RectTransform moves, whether it holds a switch or not. With a pitch of
    // 130 and rows at 195, 65, -65 and -195, folding the last leaves 130, 0 and -65 + 65 = 0 for
    // those above only if they lie on opposite sides; here all three lie above it, giving 130, 0
    // and -130.
    for (engine::Transform* sibling : vibrationRow->transform().parent()->children()) {
        auto* row = sibling->gameObject().GetComponent<engine::ui::RectTransform>();
        if (row == nullptr || row == vibrationRow || row == card) {
            continue;
        }
        // With a pitch of 130 and rows at 195, 65, -65 and -195, folding the last one away moves
        // the other three down by 65, to 130, 0 and -130.
        row->anchoredPosition.y += row->anchoredPosition.y > at ? -rowPitch / 2 : rowPitch / 2;
    }
    card->sizeDelta.y -= rowPitch;
}

// Flips the state before applying it, since ApplyState takes its value from the list. Nothing is
// saved here.
void UISettingsManager::ClickOnSettingsToggle(SettingsToggleTypeComponent* component) {
    const SettingsToggleType stt = component->SettingsToggleType();
    const std::size_t index = engine::Index(stt);
    settingsTogglesStates[index] = !settingsTogglesStates[index];
    ApplyState(stt, settingsToggles[index]);
    // Heard when the sound has just been switched on, silent when just switched off.
    audioManager->PlayAudio(AudioType::UI);
}

void UISettingsManager::ClickOnClose() {
    audioManager->PlayAudio(AudioType::UI);
    uIFlowController->Hide(UIType::settings);
    Save();
}

// Copies all four states into the save manager, then asks it to save once. Load must have filled
// the full list beforehand.
void UISettingsManager::Save() {
    saveLoadManager->Sound(settingsTogglesStates[engine::Index(SettingsToggleType::sfx)]);
    saveLoadManager->Joystick(settingsTogglesStates[engine::Index(SettingsToggleType::analog)]);
    saveLoadManager->Music(settingsTogglesStates[engine::Index(SettingsToggleType::music)]);
    saveLoadManager->Vibration(settingsTogglesStates[engine::Index(SettingsToggleType::vibration)]);
    saveLoadManager->Save();
}
