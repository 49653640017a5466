#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"
#include "game/persistence/SaveLoadUser.h"

class EconomyDSSO;
class EconomyManager;
class SaveLoadManager;
class UpgradesSO;
struct UpgradeSOsHolder;
class UpgradeSO;

// How far up each upgrade ladder (a wider magnet, a bigger backpack) the player has bought: the
// shop's questions (price, level, maximum, affordable), a purchase with the player's coins, its
// save and its announcement. Entry 0 of a ladder is owned from the start; entry k is the k-th
// purchase.
class UpgradeManager : public engine::Component, public SaveLoadUser, public engine::StateReporter {
public:
    // The miner walked into the shop, at the frame's contacts step. A handler may open panels.
    engine::Event<> OnPlayerEnteredUpgradeShop{"UpgradeManager", "OnPlayerEnteredUpgradeShop"};
    // Once, at the end of the start step, after the bought levels are loaded. Handlers read the
    // levels (capacity, magnet radius); the backpack loads its stones here.
    engine::Event<> OnInitializationComplete{"UpgradeManager", "OnInitializationComplete"};
    // After a purchase: the ladder and its new number of purchases, coins and level already
    // written in one save. A handler may apply the step, show it and save.
    engine::Event<UpgradeType, int> OnUpgradeUnlocked{"UpgradeManager", "OnUpgradeUnlocked"};

    void PlayerEntered();
    int GetLastUnlockedsOf(UpgradeType ut) const;
    bool IsUpgradeMax(UpgradeType ut) const;
    // How many purchases the ladder holds, from the first step to the top.
    int PurchasesOf(UpgradeType ut) const;
    // The price of the next step; only asked when not at the top.
    int GetCost(UpgradeType ut) const;
    int GetLevel(UpgradeType ut) const;
    bool CanUnlockNext(UpgradeType ut) const;
    // Buys the next step; the shop asks CanUnlockNext first.
    void UnlockNext(UpgradeType ut);

    void Save() override;
    void Load() override;

    std::vector<int> LastUnlockeds;

    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<UpgradeManager>& f);

protected:
    void Start() override;

private:
    const UpgradeSOsHolder& GetList(UpgradeType ut) const;
    const UpgradeSO& GetNextUpgrade(UpgradeType ut) const;
    // Puts `bought` purchases of the ladder into the saved-progress facade without writing.
    void StageUpgradeType(UpgradeType ut, int bought);

    UpgradesSO* upgradesSO = nullptr;            // received
    EconomyDSSO* economyDSSO = nullptr;          // received
    EconomyManager* economyManager = nullptr;    // received
    SaveLoadManager* saveLoadManager = nullptr;  // received
    const std::vector<UpgradeSOsHolder>* upgradeSOsHolders = nullptr;
};
