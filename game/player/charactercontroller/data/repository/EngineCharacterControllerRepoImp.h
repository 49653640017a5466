#pragma once

#include <glm/vec3.hpp>

#include "game/player/charactercontroller/data/repository/CharacterTurning.h"
#include "game/player/charactercontroller/domain/entity/EngineCharacterControllerImpDataStructure.h"
#include "game/player/charactercontroller/domain/repository/TSCharacterContollerRepo.h"

namespace engine {
class Time;
}
namespace Tessel::tsCharacterController::config {
class EngineCharacterControllerImpCollection;
}

namespace Tessel::tsCharacterController::data::repository {

// Drives the engine's capsule character controller: a simple move applies gravity and slides
// along solid colliders. The settings are copied at creation.
class EngineCharacterControllerRepoImp : public domain::repository::TSCharacterContollerRepo {
public:
    explicit EngineCharacterControllerRepoImp(
        config::EngineCharacterControllerImpCollection& collection);
    void MoveAndRotate(float directionX, float directionZ) override;

private:
    domain::entity::EngineCharacterControllerImpDataStructure data;
    engine::CharacterController* characterController;
    engine::Transform* rotTrans;
    float moveSpeed;
    float rotSpeed;
    const engine::Time& time;
    glm::vec3 moveVector{0.0f};
    CharacterTurning turning;
};

}  // namespace Tessel::tsCharacterController::data::repository
