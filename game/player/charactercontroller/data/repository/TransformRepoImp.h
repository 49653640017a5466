/*
 * Declares the repository that moves the character by writing transforms, with the settings and
 * turning state it keeps between frames.
 */
#pragma once

#include <glm/vec3.hpp>

#include "game/player/charactercontroller/data/repository/CharacterTurning.h"
#include "game/player/charactercontroller/domain/entity/TransformImpDataStructure.h"
#include "game/player/charactercontroller/domain/repository/TSCharacterContollerRepo.h"

namespace engine {
class Time;
}

namespace Tessel::tsCharacterController::config {
class TransformImpCollection;
}

namespace Tessel::tsCharacterController::data::repository {

// Moves a transform directly: no collision, no gravity. The settings are copied at creation.
class TransformRepoImp : public domain::repository::TSCharacterContollerRepo {
public:
    explicit TransformRepoImp(config::TransformImpCollection& collection);
    void MoveAndRotate(float directionX, float directionZ) override;

private:
    config::TransformImpCollection& collection;
    // Must stay declared before the pointers and speeds below: members are initialised in
    // declaration order, and those are read from this copy.
    domain::entity::TransformImpDataStructure data;
    engine::Transform* posTrans;
    engine::Transform* rotTrans;
    float moveSpeed;
    float rotSpeed;
    // A reference to the world's clock, so each move reads the current frame time.
    const engine::Time& time;
    // Holds the direction of the latest move, not a position; y is always 0.
    glm::vec3 newPos{0.0f};
    // Carries the turning velocity from frame to frame, so one repository can serve only one
    // character.
    CharacterTurning turning;
};

}  // namespace Tessel::tsCharacterController::data::repository
