/*
 * Turns a game moment into a device vibration of authored length. Pulse looks up the world's
 * haptics service and stays silent unless canPulse_ is set, which starts false and follows the
 * settings manager's event while the component is enabled.
 */
#include "game/audio/HapticsManager.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/ui/UISettingsManager.h"

void HapticsManager::Describe(engine::scene::FieldsOf<HapticsManager>& f) {
    using H = HapticsManager;
    f.Field("hitPulse", &H::hitPulse_)
        .Field("salePulse", &H::salePulse_)
        .Field("purchasePulse", &H::purchasePulse_)
        .Field("gatePulse", &H::gatePulse_)
        .Receive("uISettingsManager", &H::uISettingsManager_);
}

void HapticsManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // The names repeat those in Describe, so an error points at the field as scene data spells it.
    for (const auto& [field, value] :
         {std::pair{"hitPulse", hitPulse_}, std::pair{"salePulse", salePulse_},
          std::pair{"purchasePulse", purchasePulse_}, std::pair{"gatePulse", gatePulse_}}) {
        if (value < 1) {
            check.Error(field, "must be at least 1 (milliseconds)");
        }
    }
}

void HapticsManager::OnEnable() {
    // The settings manager must have been received by now, as the pointer is not checked.
    uISettingsManager_->OnVibrationSettingsChanged
        .Add<&HapticsManager::UISettingsManager_OnVibrationSettingsChanged>(this);
}

void HapticsManager::OnDisable() {
    uISettingsManager_->OnVibrationSettingsChanged
        .Remove<&HapticsManager::UISettingsManager_OnVibrationSettingsChanged>(this);
}

void HapticsManager::UISettingsManager_OnVibrationSettingsChanged(bool state) {
    canPulse_ = state;
}

void HapticsManager::Pulse(HapticType type) {
    auto* haptics = world().Find<engine::Haptics>();
    // The null test has to come before CanVibrate, since a world may hold no haptics service.
    if (!canPulse_ || haptics == nullptr || !haptics->CanVibrate()) {
        return;
    }
    // A value matching no case below keeps the hit's length.
    int milliseconds = hitPulse_;
    switch (type) {
        case HapticType::Hit:
            milliseconds = hitPulse_;
            break;
        case HapticType::Sale:
            milliseconds = salePulse_;
            break;
        case HapticType::Purchase:
            milliseconds = purchasePulse_;
            break;
        case HapticType::Gate:
            milliseconds = gatePulse_;
            break;
    }
    haptics->Pulse(milliseconds);
}
