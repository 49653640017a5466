#include "game/frame/tuning/BackpackSettingsSO.h"

#include <string>
#include <utility>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"
#include "game/frame/tuning/SceneBounds.h"

void BackpackSettingsSO::Describe(engine::scene::FieldsOf<BackpackSettingsSO>& f) {
    f.Field("StartingCapacity", &BackpackSettingsSO::startingCapacity_)
        .Field("EachUpgradeEffect", &BackpackSettingsSO::eachUpgradeEffect_);
}

void BackpackSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    NotNegative(check, "StartingCapacity", static_cast<float>(startingCapacity_));
    NotNegative(check, "EachUpgradeEffect", static_cast<float>(eachUpgradeEffect_));
    // The capacity is the start plus one effect per bought level: within these and the ladder's
    // length it stays far inside the integer range.
    for (const auto& [field, value] : {std::pair{"StartingCapacity", startingCapacity_},
                                       std::pair{"EachUpgradeEffect", eachUpgradeEffect_}}) {
        if (value > scene_bounds::MAX_CAPACITY) {
            check.Error(field, "expected at most " + std::to_string(scene_bounds::MAX_CAPACITY) +
                                   " stones, got " + std::to_string(value));
        }
    }
}
