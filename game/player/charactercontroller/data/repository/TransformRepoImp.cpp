/*
 * Shifts one transform by the direction times speed and frame time, then turns another towards
 * that direction.
 */
#include "game/player/charactercontroller/data/repository/TransformRepoImp.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/charactercontroller/config/TransformImpCollection.h"

namespace Tessel::tsCharacterController::data::repository {

TransformRepoImp::TransformRepoImp(config::TransformImpCollection& collection)
    : collection(collection),
      data(collection.Data()),
      posTrans(data.CharacterPosTrans),
      rotTrans(data.CharacterRotTrans),
      moveSpeed(data.moveSpeed),
      rotSpeed(data.rotateSpeed),
      time(collection.world().time()) {}

void TransformRepoImp::MoveAndRotate(float directionX, float directionZ) {
    newPos = glm::vec3(directionX, 0.0f, directionZ);
    // With moveSpeed 4 and a frame of 0.02 s, direction (1, 0) shifts x by 0.08. The direction is
    // not normalised, so (1, 1) moves about 1.41 times as far.
    posTrans->SetPosition(posTrans->position() + newPos * (moveSpeed * time.deltaTime()));
    // Gets the direction without the speed, so the character still turns when moveSpeed is 0.
    turning.Turn(newPos, *rotTrans, rotSpeed, time.deltaTime());
}

}  // namespace Tessel::tsCharacterController::data::repository
