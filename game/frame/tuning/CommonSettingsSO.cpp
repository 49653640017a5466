#include "game/frame/tuning/CommonSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void CommonSettingsSO::Describe(engine::scene::FieldsOf<CommonSettingsSO>& f) {
    f.Field("InteractionTickDelay_Seconds", &CommonSettingsSO::interactionTickDelay_Seconds_);
}

void CommonSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    if (interactionTickDelay_Seconds_ < 0.0f) {
        check.Error("InteractionTickDelay_Seconds", "must not be negative");
    }
}
