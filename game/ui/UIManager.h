#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Joystick;
}

// Releases the on-screen joystick when a menu opens (the shop, a power-up offer), so the miner
// stops under the menu instead of walking on with the last deflection.
class UIManager : public engine::Component {
public:
    // The stick's input becomes zero and its knob returns to the centre until the next press.
    void OnSomeMenuOpen();

    static void Describe(engine::scene::FieldsOf<UIManager>& f);

private:
    engine::ui::Joystick* joystick = nullptr;  // received
};
