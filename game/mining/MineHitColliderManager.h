#pragma once

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class SceneObject;
}

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class MineBaseSettingsSO;

// A rock's level gate: switches on the object whose presence lets the rock be mined (its body
// and hit area) once the player's level reaches the rock's requirement, off below it. Sits on the
// rock's root beside its MineManager, whose entry of the runner's state it marks as locked.
class MineHitColliderManager : public engine::Component, public engine::StateReporter {
public:
    // The level announced last: at start with the loaded one, then at every level-up.
    void OnPlayerLevelUp(int newLevel);

    bool IsLocked() const { return locked_; }

    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<MineHitColliderManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    engine::SceneObject* mineCollider = nullptr;
    MineBaseSettingsSO* mineBaseSettingsSO = nullptr;  // received

    bool locked_ = false;
};
