#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Joystick;
}

// A minimal stand-alone mover: its own transform moves by the joystick times its speed every
// frame; no turning, no animation, no dead zone.
class Player : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<Player>& f);

protected:
    void Update() override;

private:
    float speed = 1.0f;  // metres per second of game time at a full stick
    engine::ui::Joystick* joystick = nullptr;
};
