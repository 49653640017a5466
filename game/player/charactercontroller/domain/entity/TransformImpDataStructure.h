#pragma once

#include "engine/scene/FieldsFwd.h"

namespace engine {
class Transform;
}

namespace Tessel::tsCharacterController::domain::entity {

// Settings of the repository that moves a transform directly.
struct TransformImpDataStructure {
    engine::Transform* CharacterPosTrans = nullptr;
    engine::Transform* CharacterRotTrans = nullptr;
    // World units per second at full stick deflection.
    float moveSpeed = 0.0f;
    // Turning responsiveness: the smoothing time is 1 / rotateSpeed seconds.
    float rotateSpeed = 0.0f;
    static void Describe(engine::scene::FieldsOf<TransformImpDataStructure>& f);
};

}  // namespace Tessel::tsCharacterController::domain::entity
