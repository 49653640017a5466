#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Transform;
struct PointerEvent;
}  // namespace engine
namespace engine::ui {
class Joystick;
}

// Makes the joystick appear where the finger goes down: on pointer down it records the position,
// moves the joystick's visual there and then hands the event to the joystick.
class JoystickMover : public engine::Component {
public:
    void OnPointerDown(const engine::PointerEvent& event);
    void OnPointerUp(const engine::PointerEvent& event);
    static void Describe(engine::scene::FieldsOf<JoystickMover>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    engine::ui::Joystick* joystick = nullptr;
    engine::Transform* joystickTrans = nullptr;
    glm::vec3 mouseDownPos{0.0f};
};
