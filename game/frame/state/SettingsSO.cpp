/*
 * Binds the two on/off settings to scene fields of the same names.
 */
#include "game/frame/state/SettingsSO.h"

#include "engine/scene/Fields.h"

void SettingsSO::Describe(engine::scene::FieldsOf<SettingsSO>& f) {
    f.Field("IsAnalogOn", &SettingsSO::IsAnalogOn).Field("IsSFXOn", &SettingsSO::IsSFXOn);
}
