#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Tessel::tsCharacterController::data::repository {

// The turn both repositories make towards the way the character moves: a heading (yaw) from
// the direction, smoothed by the damped angle spring, applied about the world up axis. Its fields
// persist between frames; the spring's velocity is never reset.
struct CharacterTurning {
    glm::vec3 dir{0.0f};
    float targetAngle = 0.0f;
    float smoothAngle = 0.0f;
    float turnSmoothVelocity = 0.0f;

    void Turn(const glm::vec3& direction, engine::Transform& rotTrans, float rotSpeed, float dt);
};

}  // namespace Tessel::tsCharacterController::data::repository
