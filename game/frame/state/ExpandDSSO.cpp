/*
 * Binds a gate's full and remaining price to their scene field names and warns about a negative
 * full price, which still loads as authored.
 */
#include "game/frame/state/ExpandDSSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/NotNegative.h"

void ExpandDSSO::Describe(engine::scene::FieldsOf<ExpandDSSO>& f) {
    f.Field("BaseCost", &ExpandDSSO::baseCost_).Field("RemainingCost", &ExpandDSSO::remainingCost_);
}

void ExpandDSSO::CheckSceneData(engine::scene::DataCheck& check) const {
    NotNegative(check, "BaseCost", static_cast<float>(baseCost_));
}
