#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Button;
class Joystick;
}  // namespace engine::ui

// The keyboard while panels are open: the keys stop moving the miner, and Esc presses the close
// button of the top open panel, as a finger would, so closing stays the button's one path. A
// panel is open while its close button is active and enabled; `closeButtons` lists them from the
// bottom panel to the top one. It only presents: it reads the keys and presses buttons.
class PanelKeys : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<PanelKeys>& f);
    // The joystick must be named.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

    // The close button of the top open panel, or null when none is open.
    engine::ui::Button* TopOpenClose() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::ui::Joystick* joystick = nullptr;
    std::vector<engine::ui::Button*> closeButtons;
};
