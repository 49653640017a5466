/*
 * Keeps a count of overlapping hit areas so that swinging lasts until the miner has left them all,
 * and passes loose stones on to the collection.
 */
#include "game/player/PlayerCollisionMediator.h"

#include "engine/scene/Fields.h"
#include "game/backpack/PlayerStoneCollectingManager.h"
#include "game/player/PlayerAnimationManager.h"

void PlayerCollisionMediator::Describe(engine::scene::FieldsOf<PlayerCollisionMediator>& f) {
    f.Receive("playerAnimationManager", &PlayerCollisionMediator::playerAnimationManager)
        .Receive("playerStoneCollectingManager",
                 &PlayerCollisionMediator::playerStoneCollectingManager);
}

void PlayerCollisionMediator::OnMineHitAreaEnter(engine::Collider&) {
    playerAnimationManager->StartHitting();
    enteredMines_ += 1;
}

void PlayerCollisionMediator::OnMineHitAreaExit(engine::Collider&) {
    const int before = enteredMines_;
    enteredMines_ -= 1;
    // Tests the count from before the decrement: with two areas entered, the first exit sees 2 and
    // swings on, the second sees 1 and stops.
    if (before == 1) {
        playerAnimationManager->StopHitting();
    }
}

void PlayerCollisionMediator::StoneLootEnteredPlayer(engine::SceneObject& stoneLootGO) {
    playerStoneCollectingManager->StoneLootEnteredPlayer(stoneLootGO);
}
