/*
 * Binds the starting capacity and the gain per upgrade, and warns about a negative value in
 * either. Both are whole numbers, cast to float because the shared check takes one.
 */
#include "game/frame/tuning/BackpackSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"

void BackpackSettingsSO::Describe(engine::scene::FieldsOf<BackpackSettingsSO>& f) {
    f.Field("StartingCapacity", &BackpackSettingsSO::startingCapacity_)
        .Field("EachUpgradeEffect", &BackpackSettingsSO::eachUpgradeEffect_);
}

void BackpackSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    NotNegative(check, "StartingCapacity", static_cast<float>(startingCapacity_));
    NotNegative(check, "EachUpgradeEffect", static_cast<float>(eachUpgradeEffect_));
}
