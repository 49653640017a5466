#include "game/mining/MinesManager.h"

#include "engine/scene/Fields.h"
#include "game/mining/MineHitColliderManager.h"
#include "game/mining/MineManager.h"
#include "game/progression/PlayerLevelManager.h"

void MinesManager::Describe(engine::scene::FieldsOf<MinesManager>& f) {
    using M = MinesManager;
    f.ReceiveList("mineHitColliderManagers", &M::mineHitColliderManagers)
        .ReceiveList("mineManagers", &M::mineManagers)
        .Receive("playerLevelManager", &M::playerLevelManager);
}

void MinesManager::OnEnable() {
    playerLevelManager->OnPlayerLevelIncrease
        .Add<&MinesManager::PlayerLevelManager_OnPlayerLevelIncrease>(this);
}

void MinesManager::OnDisable() {
    playerLevelManager->OnPlayerLevelIncrease
        .Remove<&MinesManager::PlayerLevelManager_OnPlayerLevelIncrease>(this);
}

void MinesManager::PlayerLevelManager_OnPlayerLevelIncrease(
    const std::tuple<int, int, int>& level) {
    for (MineHitColliderManager* rock : mineHitColliderManagers) {
        rock->OnPlayerLevelUp(std::get<0>(level));
    }
}
