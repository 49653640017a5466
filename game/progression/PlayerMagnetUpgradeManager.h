#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine {
class Transform;
}

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class UpgradeManager;

// Sizes the miner's magnet by the magnet upgrades bought: baseScale × (1 + eachUpgradeEffect × n).
class PlayerMagnetUpgradeManager : public engine::Component {
public:
    void UpgradeManager_OnInitializationComplete();
    void UpgradeManager_OnUpgradeUnlocked(UpgradeType ut, int upgradeNumber);

    static void Describe(engine::scene::FieldsOf<PlayerMagnetUpgradeManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateScale();

    UpgradeManager* upgradeManager = nullptr;  // received
    engine::Transform* magnet = nullptr;
    float baseScale = 0.0f;          // the magnet's local scale factor with no step bought
    float eachUpgradeEffect = 0.0f;  // fraction of baseScale each bought step adds
};
