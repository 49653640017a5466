/*
 * Sits between pointer events and a joystick control, passing on both press and release; only the
 * press moves the visual.
 */
#include "game/player/JoystickMover.h"

#include "engine/core/Transform.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Joystick.h"

void JoystickMover::Describe(engine::scene::FieldsOf<JoystickMover>& f) {
    f.Field("joystick", &JoystickMover::joystick)
        .Field("joystickTrans", &JoystickMover::joystickTrans);
}

void JoystickMover::CheckSceneData(engine::scene::DataCheck& check) const {
    if (joystick == nullptr) {
        check.Error("joystick", "must name the joystick control");
    }
}

void JoystickMover::OnPointerDown(const engine::PointerEvent& event) {
    mouseDownPos = glm::vec3(event.position, 0.0f);
    // The transform is optional: without it the joystick stays where it is and still gets the
    // press. The joystick itself is used untested, which is why the scene check demands it.
    if (joystickTrans != nullptr) {
        joystickTrans->SetPosition(mouseDownPos);
    }
    joystick->OnPointerDown(event);
}

void JoystickMover::OnPointerUp(const engine::PointerEvent& event) {
    joystick->OnPointerUp(event);
}
