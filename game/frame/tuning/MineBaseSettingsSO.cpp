/*
 * Binds one rock's tuning and warns about a rock without hits, a negative experience gain or a
 * negative cooldown.
 */
#include "game/frame/tuning/MineBaseSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"

void MineBaseSettingsSO::Describe(engine::scene::FieldsOf<MineBaseSettingsSO>& f) {
    f.Field("MaxHP", &MineBaseSettingsSO::maxHP_)
        .Field("XPGain", &MineBaseSettingsSO::xpGain_)
        .Field("MinLevelReq", &MineBaseSettingsSO::minLevelReq_)
        .Field("RegenerationCooldown_seconds", &MineBaseSettingsSO::regenerationCooldown_seconds_);
}

void MineBaseSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // Stricter than the shared check, which would let 0 pass: 1 is the smallest MaxHP that leaves
    // something to mine.
    if (maxHP_ < 1) {
        check.Warning("MaxHP", "is below 1 (the rock is empty from the start)");
    }
    NotNegative(check, "XPGain", static_cast<float>(xpGain_));
    NotNegative(check, "RegenerationCooldown_seconds", regenerationCooldown_seconds_);
}
