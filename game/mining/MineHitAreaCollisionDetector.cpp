/*
 * Turns contacts of the miner's hit detector into two events, one for coming and one for going.
 * The collider is not passed on, so listeners learn only that it happened.
 */
#include "game/mining/MineHitAreaCollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/frame/TagNames.h"

void MineHitAreaCollisionDetector::OnContactEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::PlayerHitDetector)) {
        OnPlayerEnteredHitArea.Raise();
    }
}

void MineHitAreaCollisionDetector::OnContactExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::PlayerHitDetector)) {
        OnPlayerExitedHitArea.Raise();
    }
}
