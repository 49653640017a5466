/*
 * Passes two scene-wide events on to the rocks. While enabled it listens for level increases,
 * which go to the collider managers, and for pickaxe changes, which go to the mine managers. The
 * rocks keep the outcome themselves, so nothing is stored here.
 */
#include "game/mining/MinesManager.h"

#include "engine/scene/Fields.h"
#include "game/mining/MineHitColliderManager.h"
#include "game/mining/MineManager.h"
#include "game/powerups/PickaxeShapeManager.h"
#include "game/progression/PlayerLevelManager.h"

void MinesManager::Describe(engine::scene::FieldsOf<MinesManager>& f) {
    using M = MinesManager;
    f.ReceiveList("mineHitColliderManagers", &M::mineHitColliderManagers)
        .ReceiveList("mineManagers", &M::mineManagers)
        .Receive("playerLevelManager", &M::playerLevelManager)
        .Receive("pickaxeShapeManager", &M::pickaxeShapeManager);
}

void MinesManager::OnEnable() {
    playerLevelManager->OnPlayerLevelIncrease
        .Add<&MinesManager::PlayerLevelManager_OnPlayerLevelIncrease>(this);
    pickaxeShapeManager->OnTypeChanged.Add<&MinesManager::PickaxeShapeManager_OnTypeChanged>(this);
}

// Mirrors OnEnable: each Add needs its Remove with the same method and object, or the event would
// still call this component while it is disabled.
void MinesManager::OnDisable() {
    playerLevelManager->OnPlayerLevelIncrease
        .Remove<&MinesManager::PlayerLevelManager_OnPlayerLevelIncrease>(this);
    pickaxeShapeManager->OnTypeChanged.Remove<&MinesManager::PickaxeShapeManager_OnTypeChanged>(
        this);
}

void MinesManager::PlayerLevelManager_OnPlayerLevelIncrease(
    const std::tuple<int, int, int>& level) {
    for (MineHitColliderManager* rock : mineHitColliderManagers) {
        rock->OnPlayerLevelUp(std::get<0>(level));
    }
}

void MinesManager::PickaxeShapeManager_OnTypeChanged(PickaxeType pt) {
    // Two pickaxe types count as gold. Any other type gives false, so changing away from gold also
    // ends the one-hit mode.
    const bool gold = pt == PickaxeType::goldT || pt == PickaxeType::longGoldT;
    for (MineManager* rock : mineManagers) {
        rock->SetIsPickaxeGold(gold);
    }
}
