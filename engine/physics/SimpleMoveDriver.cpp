/*
 * Feeds a character controller one velocity per frame: Awake finds the controller and keeps the
 * pointer, and Update uses it unchecked, so Awake must have succeeded first.
 */
#include "engine/physics/SimpleMoveDriver.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {

void SimpleMoveDriver::Describe(scene::FieldsOf<SimpleMoveDriver>& f) {
    f.Field("velocity", &SimpleMoveDriver::velocity)
        .Field("stickSpeed", &SimpleMoveDriver::stickSpeed);
}

void SimpleMoveDriver::CheckSceneData(scene::DataCheck& check) const {
    if (gameObject().GetComponent<CharacterController>() == nullptr) {
        check.Error("", "needs a CharacterController on the same object");
    }
}

void SimpleMoveDriver::Awake() {
    controller_ = gameObject().GetComponent<CharacterController>();
    if (controller_ == nullptr) {
        throw std::runtime_error("SimpleMoveDriver on '" + gameObject().Path() +
                                 "' needs a CharacterController on the same object");
    }
}

void SimpleMoveDriver::Update() {
    // Looked up anew each frame; without an Input service the stick counts as zero and `velocity`
    // alone drives the object.
    const Input* input = world().Find<Input>();
    const glm::vec2 stick = input != nullptr ? input->stick() : glm::vec2(0.0f);
    // With velocity (0, 0, 1), stick (0.5, -1) and stickSpeed 4 this passes (2, 0, -3).
    controller_->SimpleMove(velocity + glm::vec3(stick.x, 0.0f, stick.y) * stickSpeed);
}

}  // namespace engine
