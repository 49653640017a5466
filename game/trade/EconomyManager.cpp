/*
 * Keeps the coin balance in the shared EconomyDSSO and copies it to and from the saved-progress
 * facade. Each change sets the new balance first and raises its events after, so handlers read the
 * new figure. IncreaseCoins and ReduceCoinsWithoutSave leave both staging and writing to the
 * caller.
 */
#include "game/trade/EconomyManager.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Fields.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/SavedValueBounds.h"

void EconomyManager::Describe(engine::scene::FieldsOf<EconomyManager>& f) {
    f.Receive("economyDSSO", &EconomyManager::economyDSSO)
        .Receive("saveLoadManager", &EconomyManager::saveLoadManager);
}

int EconomyManager::Coins() const {
    return economyDSSO->Coins();
}

void EconomyManager::Start() {
    Load();
    OnCoinCountChanged.Raise();
}

void EconomyManager::IncreaseCoins(int value) {
    economyDSSO->SetCoins(SavedValueBounds::Add(Coins(), value));
    OnCoinCountChanged.Raise();
    OnCoinSource.Raise(value);
}

void EconomyManager::ReduceCoinsWithoutSave(int value) {
    economyDSSO->SetCoins(SavedValueBounds::Subtract(Coins(), value));
    OnCoinCountChanged.Raise();
    OnCoinSink.Raise(value);
}

void EconomyManager::ReduceCoins(int cost) {
    // The events run before the write, so figures their handlers stage go into it too.
    ReduceCoinsWithoutSave(cost);
    Save();
}

void EconomyManager::SaveCoins() {
    Save();
}

void EconomyManager::StageCoins(int balance) {
    saveLoadManager->Coin(balance);
}

void EconomyManager::Save() {
    // Stages the live balance again, replacing whatever an earlier StageCoins left.
    StageCoins(Coins());
    saveLoadManager->Save();
}

void EconomyManager::Load() {
    economyDSSO->SetCoins(saveLoadManager->Coin());
}

void EconomyManager::ReportState(nlohmann::json& state) const {
    state["coins"] = Coins();
}
