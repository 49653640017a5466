/*
 * Answers the shop's questions about each upgrade ladder and carries out purchases. LastUnlockeds
 * holds one count per ladder, indexed by the UpgradeType value, and price, level and maximum are
 * worked out from it and the ladder's entries. Load fills it, so the queries are valid only once
 * Start has run. A purchase goes from UnlockNext through EconomyManager, which takes the coins, to
 * SaveUpgradeType, which puts the new count into SaveLoadManager and saves.
 */
#include "game/progression/UpgradeManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/frame/tuning/UpgradeSO.h"
#include "game/frame/tuning/UpgradeSOsHolder.h"
#include "game/frame/tuning/UpgradesSO.h"
#include "game/persistence/SaveLoadManager.h"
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
    // Indexed by i, which is also cast to UpgradeType below, so the order here must match the
    // enum's values.
    const int saved[] = {saveLoadManager->MagnetUpgradeLevel(),
                         saveLoadManager->BackpackUpgradeLevel()};
    for (std::size_t i = 0; i < ladders; ++i) {
        // A saved count past the ladder (a damaged file, a shortened ladder) is kept at its top,
        // so that the shop never reads past it; the stored value stays until the next purchase.
        const int top = static_cast<int>(upgradesSO->UpgradeSOsHolders()[i].UpgradeSOs.size()) - 1;
        // With 4 entries top is 3: a saved 7 becomes 3 and a saved -2 becomes 0. An empty ladder
        // gives top -1, and max raises it to 0 to keep the clamp's bounds in order.
        LastUnlockeds[i] = std::clamp(saved[i], 0, std::max(top, 0));
        if (LastUnlockeds[i] != saved[i]) {
            engine::Log::Warning("saved upgrade level " + std::to_string(saved[i]) + " of " +
                                 std::string(engine::EnumName(static_cast<UpgradeType>(i))) +
                                 " is outside its ladder; playing at " +
                                 std::to_string(LastUnlockeds[i]));
        }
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
    // Fetched before the count moves, since the lookup depends on it.
    const UpgradeSO& next = GetNextUpgrade(ut);
    economyManager->ReduceCoins(next.Cost());
    LastUnlockeds[IndexOf(ut)] += 1;
    OnUpgradeUnlocked.Raise(ut, LastUnlockeds[IndexOf(ut)]);
    SaveUpgradeType(ut);
}

void UpgradeManager::SaveUpgradeType(UpgradeType ut) {
    if (ut == UpgradeType::MagnetRadius) {
        saveLoadManager->MagnetUpgradeLevel(LastUnlockeds[IndexOf(ut)]);
    } else {
        saveLoadManager->BackpackUpgradeLevel(LastUnlockeds[IndexOf(ut)]);
    }
    Save();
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
