#pragma once

#include <vector>

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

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
    int baseLevel_ = 0;         // a level; not read by the game
    int baseXP_ = 0;            // experience points; not read by the game
    std::vector<int> xpLevel_;  // experience points per level
};
