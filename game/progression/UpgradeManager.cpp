#include "game/progression/UpgradeManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/Fields.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/frame/tuning/UpgradeSO.h"
#include "game/frame/tuning/UpgradeSOsHolder.h"
#include "game/frame/tuning/UpgradesSO.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/SavedKeys.h"
#include "game/persistence/SavedValueBounds.h"
#include "game/trade/EconomyManager.h"

namespace {

std::size_t IndexOf(UpgradeType ut) {
    return static_cast<std::size_t>(ut);
}

}  // namespace

void UpgradeManager::Describe(engine::scene::FieldsOf<UpgradeManager>& f) {
    using U = UpgradeManager;
    f.Receive("upgradesSO", &U::upgradesSO)
        .Receive("economyDSSO", &U::economyDSSO)
        .Receive("economyManager", &U::economyManager)
        .Receive("saveLoadManager", &U::saveLoadManager);
}

void UpgradeManager::Start() {
    upgradeSOsHolders = &upgradesSO->UpgradeSOsHolders();
    // Load comes before the event, so that its handlers can already query levels and prices.
    Load();
    OnInitializationComplete.Raise();
}

void UpgradeManager::Load() {
    const std::size_t ladders = upgradesSO->UpgradeSOsHolders().size();
    if (ladders > 2) {
        throw std::logic_error("UpgradeManager: a third upgrade ladder has no saved level");
    }
    LastUnlockeds.assign(ladders, 0);
    const std::string_view keys[] = {SavedKeys::MAGNET_UPGRADE_LEVEL,
                                     SavedKeys::BACKPACK_UPGRADE_LEVEL};
    const int saved[] = {saveLoadManager->MagnetUpgradeLevel(),
                         saveLoadManager->BackpackUpgradeLevel()};
    for (std::size_t i = 0; i < ladders; ++i) {
        // A saved count past the ladder (a damaged file, a shortened ladder) is kept at its top,
        // so that the shop never reads past it.
        const int top = static_cast<int>(upgradesSO->UpgradeSOsHolders()[i].UpgradeSOs.size()) - 1;
        LastUnlockeds[i] = saveLoadManager->Held(keys[i], saved[i], 0, top);
    }
}

// Stages no level itself; SaveUpgradeType must have put the new count into saveLoadManager first.
void UpgradeManager::Save() {
    saveLoadManager->Save();
}

void UpgradeManager::PlayerEntered() {
    OnPlayerEnteredUpgradeShop.Raise();
}

const UpgradeSOsHolder& UpgradeManager::GetList(UpgradeType ut) const {
    return (*upgradeSOsHolders)[IndexOf(ut)];
}

// Indexes one past the count without a range test, so it needs IsUpgradeMax to be false.
const UpgradeSO& UpgradeManager::GetNextUpgrade(UpgradeType ut) const {
    return GetList(ut).UpgradeSOs[static_cast<std::size_t>(LastUnlockeds[IndexOf(ut)] + 1)];
}

int UpgradeManager::GetLastUnlockedsOf(UpgradeType ut) const {
    return LastUnlockeds[IndexOf(ut)];
}

bool UpgradeManager::IsUpgradeMax(UpgradeType ut) const {
    // At or past the top: a count past the ladder is never taken for one with a next step.
    return LastUnlockeds[IndexOf(ut)] + 1 >= static_cast<int>(GetList(ut).UpgradeSOs.size());
}

int UpgradeManager::GetCost(UpgradeType ut) const {
    return GetNextUpgrade(ut).Cost();
}

int UpgradeManager::GetLevel(UpgradeType ut) const {
    return LastUnlockeds[IndexOf(ut)] + 1;
}

// The maximum is tested first, because GetCost has no entry to read at the top.
bool UpgradeManager::CanUnlockNext(UpgradeType ut) const {
    return !IsUpgradeMax(ut) && economyDSSO->Coins() >= GetCost(ut);
}

void UpgradeManager::UnlockNext(UpgradeType ut) {
    const UpgradeSO& next = GetNextUpgrade(ut);
    // The new level and the balance it leaves are staged before the coins' save (and before the
    // coin events, whose handlers may write the file), so that one write holds both: no crash
    // can take the coins without the upgrade.
    StageUpgradeType(ut, LastUnlockeds[IndexOf(ut)] + 1);
    economyManager->StageCoins(SavedValueBounds::Subtract(economyDSSO->Coins(), next.Cost()));
    economyManager->ReduceCoins(next.Cost());
    LastUnlockeds[IndexOf(ut)] += 1;
    OnUpgradeUnlocked.Raise(ut, LastUnlockeds[IndexOf(ut)]);
}

void UpgradeManager::StageUpgradeType(UpgradeType ut, int bought) {
    if (ut == UpgradeType::MagnetRadius) {
        saveLoadManager->MagnetUpgradeLevel(bought);
    } else {
        saveLoadManager->BackpackUpgradeLevel(bought);
    }
}

void UpgradeManager::ReportState(nlohmann::json& state) const {
    nlohmann::json& upgrades = state["upgrades"];
    upgrades = nlohmann::json::object();
    for (std::size_t i = 0; i < LastUnlockeds.size(); ++i) {
        const auto ut = static_cast<UpgradeType>(i);
        upgrades[std::string(engine::EnumName(ut))] = {
            {"bought", LastUnlockeds[i]},
            {"level", GetLevel(ut)},
            {"max", IsUpgradeMax(ut)},
            {"nextCost", IsUpgradeMax(ut) ? nlohmann::json(nullptr) : nlohmann::json(GetCost(ut))}};
    }
}
