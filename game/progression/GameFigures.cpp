#include "game/progression/GameFigures.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "game/backpack/BackpackManager.h"
#include "game/frame/state/BridgesDSSO.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedKeys.h"
#include "game/persistence/SavedValueBounds.h"
#include "game/trade/EconomyManager.h"

namespace {

// A saved figure below 0 (a damaged or edited file) counts from 0.
std::int32_t Read(PreferenceStore& store, std::string_view key) {
    const std::int32_t value = store.GetInt(key, 0);
    return value < 0 ? 0 : value;
}

}  // namespace

void GameFigures::Describe(engine::scene::FieldsOf<GameFigures>& f) {
    f.Receive("backpackManager", &GameFigures::backpackManager)
        .Receive("economyManager", &GameFigures::economyManager)
        .Receive("bridgesDSSO", &GameFigures::bridgesDSSO);
}

void GameFigures::Start() {
    PreferenceStore& store = *store_;
    seconds_ = Read(store, SavedKeys::TIME_PLAYED);
    stones_ = Read(store, SavedKeys::STONES_MINED);
    coins_ = Read(store, SavedKeys::COINS_EARNED);
}

void GameFigures::OnEnable() {
    store_ = &PreferenceStore::Instance();
    using G = GameFigures;
    backpackManager->OnStoneAddedToBackpack.Add<&G::BackpackManager_OnStoneAddedToBackpack>(this);
    economyManager->OnCoinSource.Add<&G::EconomyManager_OnCoinSource>(this);
}

void GameFigures::OnDisable() {
    using G = GameFigures;
    backpackManager->OnStoneAddedToBackpack.Remove<&G::BackpackManager_OnStoneAddedToBackpack>(
        this);
    economyManager->OnCoinSource.Remove<&G::EconomyManager_OnCoinSource>(this);
}

int GameFigures::GatesOpened() const {
    return bridgesDSSO->OpenedBridges();
}

void GameFigures::BackpackManager_OnStoneAddedToBackpack(StoneType) {
    stones_ = SavedValueBounds::Add(stones_, 1);
    store_->SetInt(SavedKeys::STONES_MINED, stones_);
}

void GameFigures::EconomyManager_OnCoinSource(int value) {
    if (value <= 0) {
        return;
    }
    coins_ = SavedValueBounds::Add(coins_, value);
    store_->SetInt(SavedKeys::COINS_EARNED, coins_);
}

void GameFigures::Update() {
    part_ += time().deltaTime();
    if (part_ < 1.0) {
        return;
    }
    const auto whole = static_cast<std::int32_t>(part_);
    part_ -= whole;
    seconds_ = SavedValueBounds::Add(seconds_, whole);
    store_->SetInt(SavedKeys::TIME_PLAYED, seconds_);
}
