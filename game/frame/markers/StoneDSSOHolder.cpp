/*
 * Binds a loose stone's reference to its kind record and reports a stone that has none.
 */
#include "game/frame/markers/StoneDSSOHolder.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/StoneDSSO.h"

void StoneDSSOHolder::Describe(engine::scene::FieldsOf<StoneDSSOHolder>& f) {
    f.Field("StoneDSSO", &StoneDSSOHolder::stoneDSSO_);
}

void StoneDSSOHolder::CheckSceneData(engine::scene::DataCheck& check) const {
    // Null is the member's default, so a reference left unset is caught here.
    if (stoneDSSO_ == nullptr) {
        check.Error("StoneDSSO", "a loose stone needs its kind record");
    }
}
