#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// One rock's tuning; several rocks may share a record.
class MineBaseSettingsSO : public engine::Record {
public:
    int MaxHP() const { return maxHP_; }
    int XPGain() const { return xpGain_; }
    // The rock is locked while the player's level is below this: at 3, level 2 is locked and level
    // 3 is open.
    int MinLevelReq() const { return minLevelReq_; }
    float RegenerationCooldown_seconds() const { return regenerationCooldown_seconds_; }
    static void Describe(engine::scene::FieldsOf<MineBaseSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int maxHP_ = 0;                              // hits a full rock takes
    int xpGain_ = 0;                             // experience points for emptying it
    int minLevelReq_ = 0;                        // the player level it unlocks at
    float regenerationCooldown_seconds_ = 0.0f;  // seconds of game time until it is full again
};
