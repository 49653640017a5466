/*
 * Binds the delay between interaction steps and warns if it is negative; a delay of 0 passes,
 * since only values below 0 are reported.
 */
#include "game/frame/tuning/CommonSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"

void CommonSettingsSO::Describe(engine::scene::FieldsOf<CommonSettingsSO>& f) {
    f.Field("InteractionTickDelay_Seconds", &CommonSettingsSO::interactionTickDelay_Seconds_);
}

void CommonSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    NotNegative(check, "InteractionTickDelay_Seconds", interactionTickDelay_Seconds_);
}
