/*
 * Follows the pickaxe shape manager's type changes and sets one transform's local scale to one of
 * two configured sizes. It is subscribed from OnEnable to OnDisable.
 */
#include "game/player/PlayerCollisionDetectorSizeManager.h"

#include "engine/core/Transform.h"
#include "engine/scene/Fields.h"
#include "game/powerups/PickaxeShapeManager.h"

void PlayerCollisionDetectorSizeManager::Describe(
    engine::scene::FieldsOf<PlayerCollisionDetectorSizeManager>& f) {
    using P = PlayerCollisionDetectorSizeManager;
    f.Field("transScale", &P::transScale)
        .Field("normalScale", &P::normalScale)
        .Field("longAxeScale", &P::longAxeScale)
        .Receive("pickaxeShapeManager", &P::pickaxeShapeManager);
}

void PlayerCollisionDetectorSizeManager::OnEnable() {
    pickaxeShapeManager->OnTypeChanged
        .Add<&PlayerCollisionDetectorSizeManager::PickaxeShapeManager_OnTypeChanged>(this);
}

void PlayerCollisionDetectorSizeManager::OnDisable() {
    // Must name the same method and object as the Add, so that a disabled component gets no
    // further calls.
    pickaxeShapeManager->OnTypeChanged
        .Remove<&PlayerCollisionDetectorSizeManager::PickaxeShapeManager_OnTypeChanged>(this);
}

void PlayerCollisionDetectorSizeManager::PickaxeShapeManager_OnTypeChanged(PickaxeType pt) {
    // Both long types share the larger size and every other type falls back to the normal one, so
    // a new long type must be added here.
    if (pt == PickaxeType::longT || pt == PickaxeType::longGoldT) {
        ChangeToLongAxeScale();
    } else {
        ChangeToNormalScale();
    }
}

void PlayerCollisionDetectorSizeManager::ChangeToLongAxeScale() {
    // Replaces the scale rather than multiplying it, so repeated changes do not build up.
    transScale->SetLocalScale(longAxeScale);
}

void PlayerCollisionDetectorSizeManager::ChangeToNormalScale() {
    transScale->SetLocalScale(normalScale);
}
