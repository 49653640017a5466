#pragma once

#include <vector>

#include "game/frame/tuning/UpgradeSO.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// One ladder in buying order; element 0 is the step every game starts with (never charged).
struct UpgradeSOsHolder {
    std::vector<UpgradeSO> UpgradeSOs;
    static void Describe(engine::scene::FieldsOf<UpgradeSOsHolder>& f);
};
