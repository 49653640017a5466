/*
 * Moves the character through the capsule controller, then turns it along the same vector. The
 * move is not multiplied by the frame time here; only the turn receives it.
 */
#include "game/player/charactercontroller/data/repository/EngineCharacterControllerRepoImp.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/player/charactercontroller/config/EngineCharacterControllerImpCollection.h"

namespace Tessel::tsCharacterController::data::repository {

// The pointers and speeds are read from the copied data, which works because data is declared
// before them in the class.
EngineCharacterControllerRepoImp::EngineCharacterControllerRepoImp(
    config::EngineCharacterControllerImpCollection& collection)
    : data(collection.Data()),
      characterController(data.CharacterController),
      rotTrans(data.CharacterRotTrans),
      moveSpeed(data.moveSpeed),
      rotSpeed(data.rotateSpeed),
      time(collection.world().time()) {}

void EngineCharacterControllerRepoImp::MoveAndRotate(float directionX, float directionZ) {
    // With moveSpeed 4, a stick of (0.5, 0) gives (2, 0, 0). A moveSpeed of 0 gives a zero vector,
    // so the character does not turn either.
    moveVector = glm::vec3(directionX * moveSpeed, 0.0f, directionZ * moveSpeed);
    characterController->SimpleMove(moveVector);
    turning.Turn(moveVector, *rotTrans, rotSpeed, time.deltaTime());
}

}  // namespace Tessel::tsCharacterController::data::repository
