/*
 * Turns a transform about the vertical axis towards a movement direction: it normalises the
 * direction, takes its heading, damps the current yaw towards that and writes the result back.
 */
#include "game/player/charactercontroller/data/repository/CharacterTurning.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"

namespace Tessel::tsCharacterController::data::repository {

void CharacterTurning::Turn(const glm::vec3& direction, engine::Transform& rotTrans, float rotSpeed,
                            float dt) {
    const float length = glm::length(direction);
    // Dividing a zero vector by its length would give NaN, so it stays zero and the test below
    // returns with the rotation unchanged.
    dir = length > 0.0f ? direction / length : glm::vec3(0.0f);
    if (glm::length(dir) < 0.1f) {
        return;
    }
    constexpr float RAD_TO_DEG = 57.29578f;
    // With x as the first argument, heading 0 faces +Z: direction (1, 0, 0) gives 90 degrees and
    // (0, 0, -1) gives 180.
    targetAngle = std::atan2(dir.x, dir.z) * RAD_TO_DEG;
    // A rotate speed of 0 gives an endless smoothing time: the character never turns.
    const float smoothTime = rotSpeed != 0.0f ? 1.0f / rotSpeed : INFINITY;
    smoothAngle = engine::SmoothDampAngle(rotTrans.eulerAngles().y, targetAngle, turnSmoothVelocity,
                                          smoothTime, dt);
    // Pitch and roll are set to 0, so any tilt of this transform is lost on the first turn.
    rotTrans.SetEulerAngles(glm::vec3(0.0f, smoothAngle, 0.0f));
}

}  // namespace Tessel::tsCharacterController::data::repository
