#pragma once

#include <vector>

#include "engine/scene/FieldsFwd.h"
#include "game/frame/tuning/UpgradeSO.h"

// One ladder in buying order; element 0 is the step every game starts with (never charged).
struct UpgradeSOsHolder {
    std::vector<UpgradeSO> UpgradeSOs;
    static void Describe(engine::scene::FieldsOf<UpgradeSOsHolder>& f);
};
