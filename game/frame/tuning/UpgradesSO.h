/*
 * Holds the upgrade ladders as one loadable record and hands them out read-only, beside a separate
 * list of upgrade types.
 */
#pragma once

#include <vector>

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"
#include "game/frame/Enums.h"
#include "game/frame/tuning/UpgradeSOsHolder.h"

// The ladders, one per UpgradeType at the index of its value.
class UpgradesSO : public engine::Record {
public:
    const std::vector<::UpgradeType>& UpgradeTypes() const { return upgradeTypes_; }
    const std::vector<UpgradeSOsHolder>& UpgradeSOsHolders() const { return upgradeSOsHolders_; }
    static void Describe(engine::scene::FieldsOf<UpgradesSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<::UpgradeType> upgradeTypes_;
    // Indexed by UpgradeType value; CheckSceneData reports an error unless there is one ladder for
    // each.
    std::vector<UpgradeSOsHolder> upgradeSOsHolders_;
};
