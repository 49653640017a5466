#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}
namespace engine::scene {
template <class T>
class FieldsOf;
}
namespace Tessel::uiFlowController::domain::usecase {
class UIFlowManager;
}

class AudioManager;
class UISettingsManager;

// The images that draw the on-screen joystick.
struct JoystickReferences {
    std::vector<engine::ui::Image*> UIReferences;
    static void Describe(engine::scene::FieldsOf<JoystickReferences>& f);
};

// The always-visible gameplay HUD: its settings button, the win panel's close button, the win
// panel itself and the joystick's visibility. Panels go through the panel flow library's use-case
// layer, so its shows and hides raise no events.
class UIGameplayManager : public engine::Component {
public:
    // Button handlers.
    void ClickOnSettingsBtn();
    void ClickOnWinClose();
    // Every jeweler requirement is met: the win panel shows.
    void OnJewelryFinish();

    // Event handlers.
    void UISettingsManager_OnAnalogSettingsChanged(bool state);

    static void Describe(engine::scene::FieldsOf<UIGameplayManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    JoystickReferences joystickReferences;

    Tessel::uiFlowController::domain::usecase::UIFlowManager* uIFlowManager = nullptr;
    UISettingsManager* uISettingsManager = nullptr;
    AudioManager* audioManager = nullptr;

    glm::vec4 whiteTransparent{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec4 whiteOpaque{1.0f};
};
