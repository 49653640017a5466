/*
 * Binds seven component types, so that classes which name them as Receive fields in their Describe
 * can be given them. For example, PlayerCollisionDetector receives the PlayerCollisionMediator
 * bound here, which in turn receives the PlayerAnimationManager.
 */
#include "game/player/PlayerMonoInstaller.h"

#include "engine/di/Scope.h"
#include "game/backpack/PlayerStoneCollectingManager.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/player/PlayerCollisionDetector.h"
#include "game/player/PlayerCollisionMediator.h"
#include "game/player/PlayerIneractionMediator.h"
#include "game/player/PlayerPickaxeHoldPosManager.h"
#include "game/powerups/PickaxeShapeManager.h"

void PlayerMonoInstaller::InstallBindings(engine::di::Scope& container) {
    container.BindFromTree<PlayerCollisionMediator>();
    container.BindFromTree<PlayerAnimationManager>();
    container.BindFromTree<PlayerStoneCollectingManager>();
    container.BindFromTree<PlayerIneractionMediator>();
    container.BindFromTree<PlayerPickaxeHoldPosManager>();
    container.BindFromTree<PlayerCollisionDetector>();
    container.BindFromTree<PickaxeShapeManager>();
}
