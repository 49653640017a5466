/*
 * Maps the joystick's horizontal axis to x and its vertical axis to z, leaving the height
 * unchanged.
 */
#include "game/player/Player.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Joystick.h"

void Player::Describe(engine::scene::FieldsOf<Player>& f) {
    f.Field("speed", &Player::speed).Field("joystick", &Player::joystick);
}

void Player::Update() {
    if (joystick == nullptr) {
        return;
    }
    const glm::vec3 step(joystick->Horizontal(), 0.0f, joystick->Vertical());
    // Frame time keeps the pace steady: speed 2, a push of 1 and 0.02 s move it 0.04 units.
    transform().SetPosition(transform().position() + step * (speed * time().deltaTime()));
}
