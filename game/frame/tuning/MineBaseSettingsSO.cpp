#include "game/frame/tuning/MineBaseSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"
#include "game/frame/tuning/SceneBounds.h"

void MineBaseSettingsSO::Describe(engine::scene::FieldsOf<MineBaseSettingsSO>& f) {
    f.Field("MaxHP", &MineBaseSettingsSO::maxHP_)
        .Field("XPGain", &MineBaseSettingsSO::xpGain_)
        .Field("MinLevelReq", &MineBaseSettingsSO::minLevelReq_)
        .Field("RegenerationCooldown_seconds", &MineBaseSettingsSO::regenerationCooldown_seconds_);
}

void MineBaseSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    if (maxHP_ < 1) {
        check.Warning("MaxHP", "is below 1 (the rock is empty from the start)");
    } else {
        // A gold pickaxe drops the stones of every hit left at once.
        InRange(check, "MaxHP", maxHP_, 1, scene_bounds::MAX_ROCK_HP, "hits");
    }
    // Experience is added up and saved: a negative gain takes it below zero, a huge one past the
    // integer range.
    InRange(check, "XPGain", xpGain_, 0, scene_bounds::MAX_XP_GAIN, "experience");
    NotNegative(check, "RegenerationCooldown_seconds", regenerationCooldown_seconds_);
}
