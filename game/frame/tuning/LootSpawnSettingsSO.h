#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// Cooldowns of the two power-up pickups and the length of a bought power-up, in seconds.
class LootSpawnSettingsSO : public engine::Record {
public:
    float LongAxeRespawnTime() const { return longAxeRespawnTime_; }
    float GoldAxeLootRespawnTime_Seconnds() const { return goldAxeLootRespawnTime_Seconnds_; }
    float LootEffectTime_Seconnds() const { return lootEffectTime_Seconnds_; }
    static void Describe(engine::scene::FieldsOf<LootSpawnSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    float longAxeRespawnTime_ = 0.0f;               // seconds of game time
    float goldAxeLootRespawnTime_Seconnds_ = 0.0f;  // seconds of game time
    float lootEffectTime_Seconnds_ = 0.0f;          // seconds of game time
};
