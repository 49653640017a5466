#include "game/ui/UIGameplayManager.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/ui/UISettingsManager.h"
#include "game/ui/flow/domain/usecase/UIFlowManager.h"

void JoystickReferences::Describe(engine::scene::FieldsOf<JoystickReferences>& f) {
    f.Field("UIReferences", &JoystickReferences::UIReferences);
}

void UIGameplayManager::Describe(engine::scene::FieldsOf<UIGameplayManager>& f) {
    using U = UIGameplayManager;
    f.Field("joystickReferences", &U::joystickReferences)
        .Receive("uIFlowManager", &U::uIFlowManager)
        .Receive("uISettingsManager", &U::uISettingsManager)
        .Receive("audioManager", &U::audioManager);
}

void UIGameplayManager::OnEnable() {
    whiteTransparent = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    whiteOpaque = glm::vec4(1.0f);
    uISettingsManager->OnAnalogSettingsChanged
        .Add<&UIGameplayManager::UISettingsManager_OnAnalogSettingsChanged>(this);
}

void UIGameplayManager::OnDisable() {
    uISettingsManager->OnAnalogSettingsChanged
        .Remove<&UIGameplayManager::UISettingsManager_OnAnalogSettingsChanged>(this);
}

void UIGameplayManager::ClickOnSettingsBtn() {
    uIFlowManager->Show(UIType::settings);
    audioManager->PlayAudio(AudioType::UI);
}

void UIGameplayManager::ClickOnWinClose() {
    audioManager->PlayAudio(AudioType::UI);
    uIFlowManager->Hide(UIType::win);
}

void UIGameplayManager::OnJewelryFinish() {
    uIFlowManager->Show(UIType::win);
}

void UIGameplayManager::UISettingsManager_OnAnalogSettingsChanged(bool state) {
    // Only the colour changes: the joystick keeps working while it cannot be seen.
    for (engine::ui::Image* image : joystickReferences.UIReferences) {
        image->SetColor(state ? whiteOpaque : whiteTransparent);
    }
}
