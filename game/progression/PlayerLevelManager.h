#pragma once

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/persistence/SaveLoadUser.h"

class AnalyticsManager;
class PlayerLevelDSSO;
class PlayerLevelSettingsSO;
class SaveLoadManager;

// The player's level and experience. Emptied rocks grant experience; reaching the current level's
// requirement raises the level by one and carries the surplus over; at the last level of the table
// experience stops counting. Level and experience are saved at every change and each new level is
// reported to analytics.
class PlayerLevelManager : public engine::Component,
                           public SaveLoadUser,
                           public engine::StateReporter {
public:
    // (level, experience needed to leave it, experience gathered in it): at start with the loaded
    // values, and after every level-up with the new level (staged, not yet written). A handler
    // may unlock rocks, show panels and save (the write carries the new level).
    engine::Event<std::tuple<int, int, int>> OnPlayerLevelIncrease{"PlayerLevelManager",
                                                                   "OnPlayerLevelIncrease"};
    // The experience after every grant, level-up or not, before it is written. Handlers show it.
    engine::Event<int> OnPlayerXPIncrease{"PlayerLevelManager", "OnPlayerXPIncrease"};
    // The highest level, when it is reached (or found at start); experience stops counting from
    // then on. Handlers show it.
    engine::Event<int> OnPlayerMaxLevel{"PlayerLevelManager", "OnPlayerMaxLevel"};

    // Grants the experience of an emptied rock; nothing at the highest level.
    void OnMineDestroyed(int xp);

    void Save() override;
    void Load() override;

    int Level() const;
    int XP() const;
    bool isMaxLevel() const { return isMaxLevel_; }

    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<PlayerLevelManager>& f);

protected:
    void Start() override;

private:
    void IncreaseXP(int xp);
    bool IsXPMoreThanLevelReq() const;
    void MoveExtraXPToNewLevel();
    void IncreaseLevel();
    int GetCurrentLevelXPReq() const;
    void CheckIsMaxLevel();
    void StageLevel();
    void SaveXp();
    std::tuple<int, int, int> Triple() const;

    PlayerLevelDSSO* playerLevelDSSO = nullptr;              // received
    PlayerLevelSettingsSO* playerLevelSettingsSO = nullptr;  // received
    SaveLoadManager* saveLoadManager = nullptr;              // received
    AnalyticsManager* analyticsManager = nullptr;            // received
    bool isMaxLevel_ = false;
};
