/*
 * Switches the pickaxe's holding transform between two scene-set poses at once, with no blending.
 * Both switches use posTrans without testing it, which is why the scene check reports an empty
 * one.
 */
#include "game/player/PlayerPickaxeHoldPosManager.h"

#include "engine/core/Transform.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void PlayerPickaxeHoldPosManager::Describe(
    engine::scene::FieldsOf<PlayerPickaxeHoldPosManager>& f) {
    using P = PlayerPickaxeHoldPosManager;
    f.Field("posTrans", &P::posTrans)
        .Field("posHit", &P::posHit)
        .Field("rotHit", &P::rotHit)
        .Field("posNoraml", &P::posNoraml)
        .Field("rotNormal", &P::rotNormal);
}

void PlayerPickaxeHoldPosManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (posTrans == nullptr) {
        check.Error("posTrans", "must name the transform that holds the pickaxe");
    }
}

void PlayerPickaxeHoldPosManager::ChangeToHitPos() {
    // Position and rotation are written together, so the result does not depend on the pose that
    // was active before.
    posTrans->SetLocalPosition(posHit);
    posTrans->SetLocalEulerAngles(rotHit);
}

void PlayerPickaxeHoldPosManager::ChangeToNormalPos() {
    posTrans->SetLocalPosition(posNoraml);
    posTrans->SetLocalEulerAngles(rotNormal);
}
