#pragma once

#include <glm/vec3.hpp>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::ui {
class WorldText;
}

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class MineBaseSettingsSO;
class MineHitAreaCollisionDetector;
class PlayerLevelManager;

// A locked rock's "Level N required" label: it grows out of the rock when the miner walks up to
// it and shrinks away when the miner leaves, each over the same time on the default ease. An
// unlocked rock keeps it hidden, and a rock unlocked while it shows takes it down. A new grow or
// shrink replaces the one running and starts from where the label is.
class MineLevelReqShowManager : public engine::Component {
public:
    void MineHitAreaCollisionDetector_OnPlayerEnteredHitArea();
    void MineHitAreaCollisionDetector_OnPlayerExitedHitArea();
    // (level, experience needed for it, experience): only the level counts here.
    void PlayerLevelManager_OnPlayerLevelIncrease(const std::tuple<int, int, int>& level);

    bool IsReqLevelShow() const { return isReqLevelShow; }

    static void Describe(engine::scene::FieldsOf<MineLevelReqShowManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void SwitchLabel(const glm::vec3& scale);

    engine::Transform* levelTextGO = nullptr;
    engine::ui::WorldText* lvlTxt = nullptr;
    glm::vec3 showScale{1.0f};  // the label's local scale while shown (0 when hidden)
    float showHideSwitchDuration_seconds = 0.0f;                           // seconds of game time
    MineHitAreaCollisionDetector* mineHitAreaCollisionDetector = nullptr;  // received
    PlayerLevelManager* playerLevelManager = nullptr;                      // received
    MineBaseSettingsSO* mineBaseSettingsSO = nullptr;                      // received

    bool isReqLevelShow = false;
    engine::tween::Tween labelTween_;
};
