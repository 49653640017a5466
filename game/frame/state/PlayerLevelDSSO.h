#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// The player's level and experience points.
class PlayerLevelDSSO : public engine::Record {
public:
    int Level() const { return level_; }
    int XP() const { return xp_; }
    void SetLevel(int value) { level_ = value; }
    void SetXP(int value) { xp_ = value; }
    static void Describe(engine::scene::FieldsOf<PlayerLevelDSSO>& f);

private:
    int level_ = 0;  // the player's level, from 1
    int xp_ = 0;     // experience points gathered in the current level
};
