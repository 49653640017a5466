/*
 * Binds the authored tuning values to their records and checks the ranges and table lengths the
 * game relies on. For each record, Describe names the fields and CheckSceneData reports bad values
 * under those same names, so a renamed field has to be changed in both. The checks report and
 * neither clamp nor replace a value, and they have no early return after an error.
 */
#include "game/frame/TuningRecords.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace {

// Serves int and float fields alike. Callers cast ints to float, which may round a very large
// value but keeps its sign, so -1 is reported and 0 passes.
void NotNegative(engine::scene::DataCheck& check, std::string_view field, float value) {
    if (value < 0.0f) {
        check.Error(field, "must not be negative");
    }
}

}  // namespace

void BackpackSettingsSO::Describe(engine::scene::FieldsOf<BackpackSettingsSO>& f) {
    f.Field("StartingCapacity", &BackpackSettingsSO::startingCapacity_)
        .Field("EachUpgradeEffect", &BackpackSettingsSO::eachUpgradeEffect_);
}

void BackpackSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    NotNegative(check, "StartingCapacity", static_cast<float>(startingCapacity_));
    NotNegative(check, "EachUpgradeEffect", static_cast<float>(eachUpgradeEffect_));
}

void JewelryBaseSettingsSO::Describe(engine::scene::FieldsOf<JewelryBaseSettingsSO>& f) {
    f.Field("jspReq", &JewelryBaseSettingsSO::jspReq_)
        .Field("qrzReq", &JewelryBaseSettingsSO::qrzReq_)
        .Field("lapReq", &JewelryBaseSettingsSO::lapReq_);
}

void JewelryBaseSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    NotNegative(check, "jspReq", static_cast<float>(jspReq_));
    NotNegative(check, "qrzReq", static_cast<float>(qrzReq_));
    NotNegative(check, "lapReq", static_cast<float>(lapReq_));
}

void LootSpawnSettingsSO::Describe(engine::scene::FieldsOf<LootSpawnSettingsSO>& f) {
    // The spelling Seconnds in the fields below is part of the data name, so correcting it means
    // changing the scene data and the check as well.
    f.Field("LongAxeRespawnTime", &LootSpawnSettingsSO::longAxeRespawnTime_)
        .Field("GoldAxeLootRespawnTime_Seconnds",
               &LootSpawnSettingsSO::goldAxeLootRespawnTime_Seconnds_)
        .Field("LootEffectTime_Seconnds", &LootSpawnSettingsSO::lootEffectTime_Seconnds_);
}

void LootSpawnSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    NotNegative(check, "LongAxeRespawnTime", longAxeRespawnTime_);
    NotNegative(check, "GoldAxeLootRespawnTime_Seconnds", goldAxeLootRespawnTime_Seconnds_);
    NotNegative(check, "LootEffectTime_Seconnds", lootEffectTime_Seconnds_);
}

void AdSettingsSO::Describe(engine::scene::FieldsOf<AdSettingsSO>& f) {
    f.Field("AdTypes", &AdSettingsSO::adTypes_).Field("AdTimes", &AdSettingsSO::adTimes_);
}

void AdSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // The size must exceed the index of the rewarded kind, which is 1: a list of one entry is
    // reported (1 <= 1) and a list of two passes. The times themselves are not examined.
    if (adTimes_.size() <= engine::Index(AdType::rewarded)) {
        check.Error("AdTimes",
                    "needs an entry for every advert kind (the rewarded one is AdTimes[1])");
    }
}

void MineBaseSettingsSO::Describe(engine::scene::FieldsOf<MineBaseSettingsSO>& f) {
    f.Field("MaxHP", &MineBaseSettingsSO::maxHP_)
        .Field("XPGain", &MineBaseSettingsSO::xpGain_)
        .Field("MinLevelReq", &MineBaseSettingsSO::minLevelReq_)
        .Field("RegenerationCooldown_seconds", &MineBaseSettingsSO::regenerationCooldown_seconds_);
}

void MineBaseSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // Stricter than NotNegative, since 0 is reported too; the member's default of 1 is the
    // smallest value that passes.
    if (maxHP_ < 1) {
        check.Error("MaxHP", "must be at least 1 (a rock with none would be empty from the start)");
    }
    NotNegative(check, "XPGain", static_cast<float>(xpGain_));
    NotNegative(check, "RegenerationCooldown_seconds", regenerationCooldown_seconds_);
}

void PlayerLevelSettingsSO::Describe(engine::scene::FieldsOf<PlayerLevelSettingsSO>& f) {
    f.Field("BaseLevel", &PlayerLevelSettingsSO::baseLevel_)
        .Field("BaseXP", &PlayerLevelSettingsSO::baseXP_)
        .Field("XpLevel", &PlayerLevelSettingsSO::xpLevel_);
}

void PlayerLevelSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // The highest level is the length minus 1, so two entries give level 1 and four give level 3.
    // A single entry would give 0, below the first level, and is reported like an empty table.
    if (xpLevel_.size() < 2) {
        check.Error("XpLevel", "needs at least 2 entries (levels start at 1; element 0 is unused)");
    }
}
