/*
 * Ties the two advert lists to their scene field names and checks the lengths, first their number
 * and then each value.
 */
#include "game/frame/tuning/AdSettingsSO.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"
#include "game/frame/tuning/SceneBounds.h"

void AdSettingsSO::Describe(engine::scene::FieldsOf<AdSettingsSO>& f) {
    f.Field("AdTypes", &AdSettingsSO::adTypes_).Field("AdTimes", &AdSettingsSO::adTimes_);
}

void AdSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // The rewarded index is 1, so a list of 0 or 1 entries fails and 2 is the smallest size that
    // passes.
    if (adTimes_.size() <= engine::Index(AdType::rewarded)) {
        check.Error("AdTimes",
                    "needs an entry for every advert kind (the rewarded one is AdTimes[1])");
    }
    for (std::size_t i = 0; i < adTimes_.size(); ++i) {
        // The index is part of the name, so a bad second entry is reported as AdTimes[1].
        const std::string at = "AdTimes[" + std::to_string(i) + "]";
        NotNegative(check, at, adTimes_[i]);
        // The world stands still while an advert plays.
        if (adTimes_[i] > scene_bounds::MAX_ADVERT_SECONDS) {
            check.Error(at, "expected at most " +
                                std::to_string(static_cast<int>(scene_bounds::MAX_ADVERT_SECONDS)) +
                                " seconds");
        }
    }
}
