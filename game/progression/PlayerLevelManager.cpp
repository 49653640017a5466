#include "game/progression/PlayerLevelManager.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Fields.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/frame/state/PlayerLevelDSSO.h"
#include "game/frame/tuning/PlayerLevelSettingsSO.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/SavedKeys.h"
#include "game/persistence/SavedValueBounds.h"

void PlayerLevelManager::Describe(engine::scene::FieldsOf<PlayerLevelManager>& f) {
    using P = PlayerLevelManager;
    f.Receive("playerLevelDSSO", &P::playerLevelDSSO)
        .Receive("playerLevelSettingsSO", &P::playerLevelSettingsSO)
        .Receive("saveLoadManager", &P::saveLoadManager)
        .Receive("analyticsManager", &P::analyticsManager);
}

int PlayerLevelManager::Level() const {
    return playerLevelDSSO->Level();
}

int PlayerLevelManager::XP() const {
    return playerLevelDSSO->XP();
}

void PlayerLevelManager::Start() {
    // Loading comes first because both the event and the check below read the loaded level.
    Load();
    OnPlayerLevelIncrease.Raise(Triple());
    CheckIsMaxLevel();
}

void PlayerLevelManager::Load() {
    // A level the table does not have (a damaged or edited file, a shortened table) would read
    // past it, and below 1 every rock stays locked for good: play on at the nearest level there
    // is.
    const int highest = static_cast<int>(playerLevelSettingsSO->XpLevel().size()) - 1;
    playerLevelDSSO->SetLevel(
        saveLoadManager->Held(SavedKeys::PLAYER_LVL, saveLoadManager->PlayerLevel(), 1, highest));
    playerLevelDSSO->SetXP(saveLoadManager->PlayerXp());
}

void PlayerLevelManager::Save() {
    saveLoadManager->Save();
}

void PlayerLevelManager::OnMineDestroyed(int xp) {
    if (isMaxLevel_) {
        return;
    }
    IncreaseXP(xp);
    if (IsXPMoreThanLevelReq()) {
        MoveExtraXPToNewLevel();
        IncreaseLevel();
        StageLevel();
        OnPlayerLevelIncrease.Raise(Triple());
    }
    OnPlayerXPIncrease.Raise(XP());
    CheckIsMaxLevel();
    SaveXp();
}

void PlayerLevelManager::IncreaseXP(int xp) {
    playerLevelDSSO->SetXP(SavedValueBounds::Add(XP(), xp));
}

bool PlayerLevelManager::IsXPMoreThanLevelReq() const {
    return XP() >= GetCurrentLevelXPReq();
}

void PlayerLevelManager::MoveExtraXPToNewLevel() {
    playerLevelDSSO->SetXP(SavedValueBounds::Subtract(XP(), GetCurrentLevelXPReq()));
}

void PlayerLevelManager::IncreaseLevel() {
    playerLevelDSSO->SetLevel(Level() + 1);
    analyticsManager->NewPlayerLevel(Level());
}

int PlayerLevelManager::GetCurrentLevelXPReq() const {
    return playerLevelSettingsSO->XpLevel()[static_cast<std::size_t>(Level())];
}

void PlayerLevelManager::CheckIsMaxLevel() {
    const int length = static_cast<int>(playerLevelSettingsSO->XpLevel().size());
    // With 5 entries this holds at level 4, and 4 is the value raised. The last entry's
    // requirement is therefore never used to level up.
    if (length == Level() + 1) {
        isMaxLevel_ = true;
        OnPlayerMaxLevel.Raise(length - 1);
    }
}

void PlayerLevelManager::StageLevel() {
    // The new level with the experience it starts with, before the events whose handlers may
    // write the file: a level-up is one write, never a level without its experience or the
    // reverse.
    saveLoadManager->PlayerLevel(Level());
    saveLoadManager->PlayerXp(XP());
}

void PlayerLevelManager::SaveXp() {
    saveLoadManager->PlayerXp(XP());
    Save();
}

std::tuple<int, int, int> PlayerLevelManager::Triple() const {
    return {Level(), GetCurrentLevelXPReq(), XP()};
}

void PlayerLevelManager::ReportState(nlohmann::json& state) const {
    const auto& table = playerLevelSettingsSO->XpLevel();
    state["level"] = {
        {"level", Level()},
        {"xp", XP()},
        {"next", isMaxLevel_ ? nlohmann::json(nullptr)
                             : nlohmann::json(table[static_cast<std::size_t>(Level())])},
        {"max", isMaxLevel_}};
}
