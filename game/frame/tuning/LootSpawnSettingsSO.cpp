/*
 * Binds the two pickup cooldowns and the power-up length, and warns about each one that is
 * negative. The spelling Seconnds is part of the names the data is bound by, so changing it here
 * alone would part the fields from their authored values.
 */
#include "game/frame/tuning/LootSpawnSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"

void LootSpawnSettingsSO::Describe(engine::scene::FieldsOf<LootSpawnSettingsSO>& f) {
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
