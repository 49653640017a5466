/*
 * Locks or unlocks a rock by comparing the announced player level with the rock's requirement,
 * then switches the mineable object to match. The result stays in locked_, which is false until
 * the first announcement, and ReportState copies it into the rock's entry of the state.
 */
#include "game/mining/MineHitColliderManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/MineBaseSettingsSO.h"

void MineHitColliderManager::Describe(engine::scene::FieldsOf<MineHitColliderManager>& f) {
    using M = MineHitColliderManager;
    f.Field("mineCollider", &M::mineCollider).Receive("mineBaseSettingsSO", &M::mineBaseSettingsSO);
}

void MineHitColliderManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (mineCollider == nullptr) {
        check.Error("mineCollider", "expected the path of the object that lets the rock be mined");
    }
}

void MineHitColliderManager::OnPlayerLevelUp(int newLevel) {
    // Reaching the requirement is enough: with MinLevelReq 3, level 2 locks and level 3 unlocks.
    locked_ = newLevel < mineBaseSettingsSO->MinLevelReq();
    mineCollider->SetActive(!locked_);
}

void MineHitColliderManager::ReportState(nlohmann::json& state) const {
    // The rock's own entry comes first: its MineManager is earlier on the same object.
    auto rocks = state.find("rocks");
    // A missing key gives end(), which must not be dereferenced; without a rocks list there is
    // nothing to mark.
    if (rocks == state.end()) {
        return;
    }
    const std::string path = gameObject().Path();
    // Taken by reference, so that the flag lands in the state and not in a copy.
    for (nlohmann::json& rock : *rocks) {
        // value falls back to a default for an entry without a path, where at would throw.
        if (rock.value("path", std::string()) == path) {
            rock["locked"] = locked_;
        }
    }
}
