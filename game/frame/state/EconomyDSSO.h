/*
 * Stores one coin balance that starts at 0.
 */
#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// The player's coins.
class EconomyDSSO : public engine::Record {
public:
    int Coins() const { return coins_; }
    // Replaces the total: to add 5 to 20, pass 25.
    void SetCoins(int value) { coins_ = value; }
    static void Describe(engine::scene::FieldsOf<EconomyDSSO>& f);

private:
    int coins_ = 0;  // coins
};
