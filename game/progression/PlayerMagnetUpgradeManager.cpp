/*
 * Keeps the scale of the miner's magnet in step with the upgrades bought. UpgradeManager's two
 * events, initialization complete and upgrade unlocked, both lead to UpdateScale, which asks for
 * the current count and sets the scale from it.
 */
#include "game/progression/PlayerMagnetUpgradeManager.h"

#include "engine/core/Transform.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/progression/UpgradeManager.h"

void PlayerMagnetUpgradeManager::Describe(engine::scene::FieldsOf<PlayerMagnetUpgradeManager>& f) {
    using P = PlayerMagnetUpgradeManager;
    f.Receive("upgradeManager", &P::upgradeManager)
        .Field("magnet", &P::magnet)
        .Field("baseScale", &P::baseScale)
        .Field("eachUpgradeEffect", &P::eachUpgradeEffect);
}

void PlayerMagnetUpgradeManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (magnet == nullptr) {
        check.Error("magnet", "expected the path of the magnet's collider");
    }
}

void PlayerMagnetUpgradeManager::OnEnable() {
    using P = PlayerMagnetUpgradeManager;
    upgradeManager->OnInitializationComplete.Add<&P::UpgradeManager_OnInitializationComplete>(this);
    upgradeManager->OnUpgradeUnlocked.Add<&P::UpgradeManager_OnUpgradeUnlocked>(this);
}

void PlayerMagnetUpgradeManager::OnDisable() {
    using P = PlayerMagnetUpgradeManager;
    upgradeManager->OnInitializationComplete.Remove<&P::UpgradeManager_OnInitializationComplete>(
        this);
    upgradeManager->OnUpgradeUnlocked.Remove<&P::UpgradeManager_OnUpgradeUnlocked>(this);
}

void PlayerMagnetUpgradeManager::UpgradeManager_OnInitializationComplete() {
    UpdateScale();
}

// The upgrade number is ignored because UpdateScale reads the count from UpgradeManager itself.
void PlayerMagnetUpgradeManager::UpgradeManager_OnUpgradeUnlocked(UpgradeType ut, int) {
    if (ut == UpgradeType::MagnetRadius) {
        UpdateScale();
    }
}

void PlayerMagnetUpgradeManager::UpdateScale() {
    const int n = upgradeManager->GetLastUnlockedsOf(UpgradeType::MagnetRadius);
    // Worked out from baseScale each time, so repeated calls do not add up. With baseScale 2, an
    // effect of 0.1 and 3 upgrades, this is 2 + 0.3 × 2 = 2.6.
    const float s = baseScale + (eachUpgradeEffect * static_cast<float>(n)) * baseScale;
    magnet->SetLocalScale(glm::vec3(s));
}
