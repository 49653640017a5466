#include "game/frame/tuning/AdSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void AdSettingsSO::Describe(engine::scene::FieldsOf<AdSettingsSO>& f) {
    f.Field("AdTypes", &AdSettingsSO::adTypes_).Field("AdTimes", &AdSettingsSO::adTimes_);
}

void AdSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    if (adTimes_.size() <= engine::Index(AdType::rewarded)) {
        check.Error("AdTimes",
                    "needs an entry for every advert kind (the rewarded one is AdTimes[1])");
    }
}
