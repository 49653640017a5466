#pragma once

#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

// One step of an upgrade ladder and its price.
class UpgradeSO {
public:
    ::UpgradeType UpgradeType() const { return upgradeType_; }
    int Cost() const { return cost_; }
    static void Describe(engine::scene::FieldsOf<UpgradeSO>& f);

private:
    ::UpgradeType upgradeType_ = ::UpgradeType::MagnetRadius;
    int cost_ = 0;  // coins
};
