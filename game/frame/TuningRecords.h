#pragma once

#include <vector>

#include "engine/scene/Record.h"
#include "game/frame/Enums.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// Tuning records: authored in the scene data, read-only while the game runs.

// The backpack's capacity with no upgrade, and what each backpack upgrade adds.
class BackpackSettingsSO : public engine::Record {
public:
    int StartingCapacity() const { return startingCapacity_; }
    int EachUpgradeEffect() const { return eachUpgradeEffect_; }
    static void Describe(engine::scene::FieldsOf<BackpackSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int startingCapacity_ = 0;
    int eachUpgradeEffect_ = 0;
};

// The stones of each kind the jewelers require in a new game.
class JewelryBaseSettingsSO : public engine::Record {
public:
    int jspReq() const { return jspReq_; }
    int qrzReq() const { return qrzReq_; }
    int lapReq() const { return lapReq_; }
    static void Describe(engine::scene::FieldsOf<JewelryBaseSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int jspReq_ = 0;
    int qrzReq_ = 0;
    int lapReq_ = 0;
};

// Cooldowns of the two power-up pickups and the length of a bought power-up, in seconds.
class LootSpawnSettingsSO : public engine::Record {
public:
    float LongAxeRespawnTime() const { return longAxeRespawnTime_; }
    float GoldAxeLootRespawnTime_Seconnds() const { return goldAxeLootRespawnTime_Seconnds_; }
    float LootEffectTime_Seconnds() const { return lootEffectTime_Seconnds_; }
    static void Describe(engine::scene::FieldsOf<LootSpawnSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    float longAxeRespawnTime_ = 0.0f;
    float goldAxeLootRespawnTime_Seconnds_ = 0.0f;
    float lootEffectTime_Seconnds_ = 0.0f;
};

// Advert kinds and their lengths in seconds, indexed by AdType; the simulated advert lasts
// AdTimes[1].
class AdSettingsSO : public engine::Record {
public:
    const std::vector<AdType>& AdTypes() const { return adTypes_; }
    const std::vector<float>& AdTimes() const { return adTimes_; }
    static void Describe(engine::scene::FieldsOf<AdSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<AdType> adTypes_;
    std::vector<float> adTimes_;
};

// One rock's tuning; several rocks may share a record.
class MineBaseSettingsSO : public engine::Record {
public:
    int MaxHP() const { return maxHP_; }
    int XPGain() const { return xpGain_; }
    int MinLevelReq() const { return minLevelReq_; }
    float RegenerationCooldown_seconds() const { return regenerationCooldown_seconds_; }
    static void Describe(engine::scene::FieldsOf<MineBaseSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int maxHP_ = 1;
    int xpGain_ = 0;
    int minLevelReq_ = 0;
    float regenerationCooldown_seconds_ = 0.0f;
};

// The experience table: XpLevel[n] is what it takes to leave level n (levels start at 1, so
// element 0 is never a requirement); the highest level is XpLevel's length - 1.
class PlayerLevelSettingsSO : public engine::Record {
public:
    int BaseLevel() const { return baseLevel_; }
    int BaseXP() const { return baseXP_; }
    const std::vector<int>& XpLevel() const { return xpLevel_; }
    static void Describe(engine::scene::FieldsOf<PlayerLevelSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int baseLevel_ = 1;
    int baseXP_ = 0;
    std::vector<int> xpLevel_;
};
