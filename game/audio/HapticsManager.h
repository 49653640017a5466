#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine {
class Haptics;
}
namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class UISettingsManager;

// The short pulses the device gives on the game's moments of touch: a pickaxe striking a rock, a
// sale beginning at the exchange, an upgrade bought and a gate opening. Felt only where the
// device can vibrate (the world's engine::Haptics) and while the settings panel's vibration
// switch is on.
class HapticsManager : public engine::Component {
public:
    // Pulses for that moment, for its authored length; nothing while the switch is off.
    void Pulse(HapticType type);

    // Follows the settings panel's vibration switch.
    void UISettingsManager_OnVibrationSettingsChanged(bool state);

    static void Describe(engine::scene::FieldsOf<HapticsManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Milliseconds of each pulse, at least 1.
    int hitPulse_ = 15;
    int salePulse_ = 25;
    int purchasePulse_ = 35;
    int gatePulse_ = 60;
    UISettingsManager* uISettingsManager_ = nullptr;
    bool canPulse_ = false;
};
