/*
 * Switches two independent animator flags, so the miner can run and swing at once. Each call sets
 * a fixed value, so repeating it every frame leaves the flag as it was. The animator is linked in
 * the scene and checked there, while the hold position manager is received.
 */
#include "game/player/PlayerAnimationManager.h"

#include "engine/anim/Animator.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/AnimationParameters.h"
#include "game/player/PlayerPickaxeHoldPosManager.h"

void PlayerAnimationManager::Describe(engine::scene::FieldsOf<PlayerAnimationManager>& f) {
    f.Field("animator", &PlayerAnimationManager::animator)
        .Receive("playerPickaxeHoldPosManager",
                 &PlayerAnimationManager::playerPickaxeHoldPosManager);
}

void PlayerAnimationManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (animator == nullptr) {
        check.Error("animator", "must name the miner's animator");
    }
}

void PlayerAnimationManager::StartRunning() {
    animator->SetBool(AnimationParameters::IsRunning, true);
}

void PlayerAnimationManager::StopRunning() {
    animator->SetBool(AnimationParameters::IsRunning, false);
}

// Flag and pickaxe pose change together here and in StopHitting; setting the flag elsewhere would
// leave the pose behind.
void PlayerAnimationManager::StartHitting() {
    animator->SetBool(AnimationParameters::IsHitting, true);
    playerPickaxeHoldPosManager->ChangeToHitPos();
}

void PlayerAnimationManager::StopHitting() {
    animator->SetBool(AnimationParameters::IsHitting, false);
    playerPickaxeHoldPosManager->ChangeToNormalPos();
}
