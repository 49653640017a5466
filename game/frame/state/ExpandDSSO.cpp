#include "game/frame/state/ExpandDSSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/SceneBounds.h"

void ExpandDSSO::Describe(engine::scene::FieldsOf<ExpandDSSO>& f) {
    f.Field("BaseCost", &ExpandDSSO::baseCost_).Field("RemainingCost", &ExpandDSSO::remainingCost_);
}

void ExpandDSSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // A negative price is also the starting remainder: paying it takes every coin the miner
    // brings and the gate never opens.
    InRange(check, "BaseCost", baseCost_, 0, scene_bounds::MAX_PRICE, "coins");
}
