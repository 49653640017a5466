#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"
#include "game/persistence/SaveLoadUser.h"

namespace engine {
class SceneObject;
}

class BackpackDSSO;
class BackpackSettingsSO;
class Pool;
class SaveLoadManager;
class UpgradeManager;

// What the miner carries: the stones of each kind, the capacity (the starting one plus each
// bought backpack upgrade) and the room left. Every change of a count is saved at once, for that
// kind alone, and announced. It loads when the upgrade manager has loaded the bought levels.
class BackpackManager : public engine::Component,
                        public SaveLoadUser,
                        public engine::StateReporter {
public:
    // After a stone has been counted in, before its object goes back to the pool and before the
    // count is saved. Handlers may show it and stage values of their own, which that save writes;
    // they must not add or take out stones.
    engine::Event<StoneType> OnStoneAddedToBackpack{"BackpackManager", "OnStoneAddedToBackpack"};
    // After stones have been taken out (before the count is saved), once per call. Handlers may
    // do as for OnStoneAddedToBackpack.
    engine::Event<StoneType> OnStoneRemovedFromBackpack{"BackpackManager",
                                                        "OnStoneRemovedFromBackpack"};
    // After a capacity upgrade, and at the end of every load. Handlers read and show the room.
    engine::Event<> OnCapacityUpgrade{"BackpackManager", "OnCapacityUpgrade"};
    // At the end of every load, right after OnCapacityUpgrade. A handler may build what shows the
    // stones carried (the rocks on the miner's back) from the loaded counts.
    engine::Event<> OnInitializationFinish{"BackpackManager", "OnInitializationFinish"};

    // Counts in a stone that reached the backpack and gives its object back to the pool; the
    // caller has made sure there is room.
    void AddNewStoneLoot(engine::SceneObject& stoneLoot);
    // Takes `count` stones of a kind out; callers take one at a time after seeing one.
    void RemoveStone(StoneType st, int count);
    bool IsBackpackFree() const;
    int GetFeeeSpace() const;
    int Capacity() const;
    // The capacity once every backpack upgrade is bought.
    int LargestCapacity() const;
    int GetStoneCount(StoneType stoneType) const;
    // Overwrites a count only: free space, events and the saved value stay as they are.
    void SetStoneCount(StoneType stoneType, int value);

    void Save() override;
    void Load() override;

    void UpgradeManager_OnInitializationComplete();
    void UpgradeManager_OnUpgradeUnlocked(UpgradeType ut, int upgradeNumber);

    // "backpack": capacity, freeSpace and the count of each kind.
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<BackpackManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SaveStone(StoneType st);
    void UpdateBackpackByUpgrade();
    int LoadStones();
    void LoadCapacityByUpgrades();
    void SetFreeSpace(int total);

    BackpackDSSO* backpackDSSO = nullptr;              // received
    BackpackSettingsSO* backpackSettingsSO = nullptr;  // received
    Pool* pool = nullptr;                              // received
    UpgradeManager* upgradeManager = nullptr;          // received
    SaveLoadManager* saveLoadManager = nullptr;        // received
};
