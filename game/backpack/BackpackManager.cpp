/*
 * Keeps the stone counts, capacity and free space in a shared state object and passes changes on
 * to the save manager and to listeners. Play keeps free space equal to capacity minus the stones
 * carried by changing both sides together, while a load rebuilds it from the saved counts and the
 * bought upgrades. The load waits for the upgrade manager's completion event, so this component
 * must be enabled before that event is raised.
 */
#include "game/backpack/BackpackManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "game/backpack/Pool.h"
#include "game/frame/markers/StoneDSSOHolder.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/frame/tuning/BackpackSettingsSO.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/progression/UpgradeManager.h"

void BackpackManager::Describe(engine::scene::FieldsOf<BackpackManager>& f) {
    using B = BackpackManager;
    f.Receive("backpackDSSO", &B::backpackDSSO)
        .Receive("backpackSettingsSO", &B::backpackSettingsSO)
        .Receive("pool", &B::pool)
        .Receive("upgradeManager", &B::upgradeManager)
        .Receive("saveLoadManager", &B::saveLoadManager);
}

void BackpackManager::OnEnable() {
    using B = BackpackManager;
    upgradeManager->OnInitializationComplete.Add<&B::UpgradeManager_OnInitializationComplete>(this);
    upgradeManager->OnUpgradeUnlocked.Add<&B::UpgradeManager_OnUpgradeUnlocked>(this);
}

void BackpackManager::OnDisable() {
    using B = BackpackManager;
    upgradeManager->OnInitializationComplete.Remove<&B::UpgradeManager_OnInitializationComplete>(
        this);
    upgradeManager->OnUpgradeUnlocked.Remove<&B::UpgradeManager_OnUpgradeUnlocked>(this);
}

void BackpackManager::AddNewStoneLoot(engine::SceneObject& stoneLoot) {
    const StoneDSSO& kind = *stoneLoot.GetComponent<StoneDSSOHolder>()->StoneDSSO();
    backpackDSSO->Stones[kind.stoneType] += 1;
    backpackDSSO->FreeSpace -= 1;
    // Raised after both numbers have changed, so handlers read a count and a free space that
    // agree.
    OnStoneAddedToBackpack.Raise(kind.stoneType);
    pool->Return(kind.poolObjectTag, stoneLoot);
    SaveStone(kind.stoneType);
}

// The event is raised once whatever `count` is, and BackpackRockManager takes down one rock per
// event, so the back matches the counts when stones leave one at a time.
void BackpackManager::RemoveStone(StoneType st, int count) {
    backpackDSSO->Stones[st] -= count;
    backpackDSSO->FreeSpace += count;
    OnStoneRemovedFromBackpack.Raise(st);
    SaveStone(st);
}

bool BackpackManager::IsBackpackFree() const {
    // Greater than zero rather than non-zero: saved stones beyond the capacity make the free space
    // negative, which also means full.
    return backpackDSSO->FreeSpace > 0;
}

int BackpackManager::GetFeeeSpace() const {
    return backpackDSSO->FreeSpace;
}

int BackpackManager::Capacity() const {
    return backpackDSSO->Capacity;
}

int BackpackManager::GetStoneCount(StoneType stoneType) const {
    // find() leaves the map alone where operator[] would insert a zero entry.
    auto it = backpackDSSO->Stones.find(stoneType);
    return it != backpackDSSO->Stones.end() ? it->second : 0;
}

void BackpackManager::SetStoneCount(StoneType stoneType, int value) {
    backpackDSSO->Stones[stoneType] = value;
}

void BackpackManager::SaveStone(StoneType st) {
    saveLoadManager->Stones(st, backpackDSSO->Stones[st]);
    saveLoadManager->Save();
}

void BackpackManager::Save() {
    saveLoadManager->Save();
}

// The order matters: free space needs both the total and the capacity, and the events come last so
// that handlers see finished values.
void BackpackManager::Load() {
    const int total = LoadStones();
    LoadCapacityByUpgrades();
    SetFreeSpace(total);
    OnCapacityUpgrade.Raise();
    OnInitializationFinish.Raise();
}

int BackpackManager::LoadStones() {
    backpackDSSO->Stones.clear();
    int total = 0;
    for (StoneType st : {StoneType::JSP, StoneType::QRZ, StoneType::LAP}) {
        const int count = saveLoadManager->Stones(st);
        // Kinds with a count of 0 are entered too; BackpackRockManager takes the number of kinds
        // from the size of this map.
        backpackDSSO->Stones.emplace(st, count);
        total += count;
    }
    return total;
}

void BackpackManager::LoadCapacityByUpgrades() {
    // A start of 10, an effect of 5 and 2 upgrades give 20; with 7 stones carried SetFreeSpace
    // then leaves 13.
    backpackDSSO->Capacity = backpackSettingsSO->StartingCapacity() +
                             upgradeManager->GetLastUnlockedsOf(UpgradeType::BackpackSpace) *
                                 backpackSettingsSO->EachUpgradeEffect();
}

void BackpackManager::SetFreeSpace(int total) {
    backpackDSSO->FreeSpace = backpackDSSO->Capacity - total;
}

// Adds one upgrade's effect to both numbers, which leaves the stones carried untouched. It has to
// run once per bought level to agree with LoadCapacityByUpgrades.
void BackpackManager::UpdateBackpackByUpgrade() {
    backpackDSSO->Capacity += backpackSettingsSO->EachUpgradeEffect();
    backpackDSSO->FreeSpace += backpackSettingsSO->EachUpgradeEffect();
    OnCapacityUpgrade.Raise();
}

void BackpackManager::UpgradeManager_OnInitializationComplete() {
    Load();
}

void BackpackManager::UpgradeManager_OnUpgradeUnlocked(UpgradeType ut, int) {
    if (ut == UpgradeType::BackpackSpace) {
        UpdateBackpackByUpgrade();
    }
}

void BackpackManager::ReportState(nlohmann::json& state) const {
    // Member by member: the magnet and the display add theirs to the same object.
    nlohmann::json& backpack = state["backpack"];
    backpack["capacity"] = backpackDSSO->Capacity;
    backpack["freeSpace"] = backpackDSSO->FreeSpace;
    backpack["JSP"] = GetStoneCount(StoneType::JSP);
    backpack["QRZ"] = GetStoneCount(StoneType::QRZ);
    backpack["LAP"] = GetStoneCount(StoneType::LAP);
}
