#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// The backpack's capacity with no upgrade, and what each backpack upgrade adds.
class BackpackSettingsSO : public engine::Record {
public:
    int StartingCapacity() const { return startingCapacity_; }
    int EachUpgradeEffect() const { return eachUpgradeEffect_; }
    static void Describe(engine::scene::FieldsOf<BackpackSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int startingCapacity_ = 0;   // stones
    int eachUpgradeEffect_ = 0;  // stones added by each bought step
};
