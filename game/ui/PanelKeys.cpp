/*
 * Links the open panels to the keyboard: Update asks TopOpenClose for the panel on top and sets
 * the joystick's block from the answer before it looks at Escape.
 */
#include "game/ui/PanelKeys.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"

engine::ui::Button* PanelKeys::TopOpenClose() const {
    // Walks from the back because the top panel is listed last; with two panels open, the later
    // entry wins.
    for (auto it = closeButtons.rbegin(); it != closeButtons.rend(); ++it) {
        if ((*it)->isActiveAndEnabled()) {
            return *it;
        }
    }
    return nullptr;
}

void PanelKeys::Update() {
    engine::ui::Button* top = TopOpenClose();
    joystick->keysBlocked = top != nullptr;
    const auto* input = world().Find<engine::Input>();
    auto* ui = world().Find<engine::ui::UISystem>();
    // Without an input or UI system Escape does nothing, while the block above still applies.
    if (top != nullptr && input != nullptr && ui != nullptr &&
        input->KeyWentDown(engine::Key::Escape)) {
        ui->PressNextFrame(*top);
    }
}

// Update no longer runs to lift the block once this is off.
void PanelKeys::OnDisable() {
    joystick->keysBlocked = false;
}

void PanelKeys::Describe(engine::scene::FieldsOf<PanelKeys>& f) {
    f.Field("joystick", &PanelKeys::joystick).Field("closeButtons", &PanelKeys::closeButtons);
}

void PanelKeys::CheckSceneData(engine::scene::DataCheck& check) const {
    if (joystick == nullptr) {
        check.Error("joystick", "expected the path of the joystick that the keys move");
    }
}
