#pragma once

#include "engine/scene/FieldsFwd.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace Tessel::tsCharacterController::domain::entity {

// Settings of the repository that drives the engine's capsule character controller.
struct EngineCharacterControllerImpDataStructure {
    engine::CharacterController* CharacterController = nullptr;
    engine::Transform* CharacterRotTrans = nullptr;
    float moveSpeed = 0.0f;
    float rotateSpeed = 0.0f;
    static void Describe(engine::scene::FieldsOf<EngineCharacterControllerImpDataStructure>& f);
};

}  // namespace Tessel::tsCharacterController::domain::entity
