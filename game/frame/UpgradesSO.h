#pragma once

#include <vector>

#include "engine/scene/Record.h"
#include "game/frame/Enums.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// One step of an upgrade ladder and its price.
class UpgradeSO {
public:
    ::UpgradeType UpgradeType() const { return upgradeType_; }
    int Cost() const { return cost_; }
    static void Describe(engine::scene::FieldsOf<UpgradeSO>& f);

private:
    ::UpgradeType upgradeType_ = ::UpgradeType::MagnetRadius;
    int cost_ = 0;
};

// One ladder in buying order; element 0 is the step every game starts with (never charged).
struct UpgradeSOsHolder {
    std::vector<UpgradeSO> UpgradeSOs;
    static void Describe(engine::scene::FieldsOf<UpgradeSOsHolder>& f);
};

// The ladders, one per UpgradeType at the index of its value.
class UpgradesSO : public engine::Record {
public:
    const std::vector<::UpgradeType>& UpgradeTypes() const { return upgradeTypes_; }
    const std::vector<UpgradeSOsHolder>& UpgradeSOsHolders() const { return upgradeSOsHolders_; }
    static void Describe(engine::scene::FieldsOf<UpgradesSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<::UpgradeType> upgradeTypes_;
    std::vector<UpgradeSOsHolder> upgradeSOsHolders_;
};
