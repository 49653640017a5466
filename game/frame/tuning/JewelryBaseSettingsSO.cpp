/*
 * Binds the three stone requirements and checks each on its own, so one record can draw up to
 * three warnings. A requirement of 0 passes without one.
 */
#include "game/frame/tuning/JewelryBaseSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"

void JewelryBaseSettingsSO::Describe(engine::scene::FieldsOf<JewelryBaseSettingsSO>& f) {
    f.Field("jspReq", &JewelryBaseSettingsSO::jspReq_)
        .Field("qrzReq", &JewelryBaseSettingsSO::qrzReq_)
        .Field("lapReq", &JewelryBaseSettingsSO::lapReq_);
}

void JewelryBaseSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    NotNegative(check, "jspReq", static_cast<float>(jspReq_));
    NotNegative(check, "qrzReq", static_cast<float>(qrzReq_));
    NotNegative(check, "lapReq", static_cast<float>(lapReq_));
}
