#include "game/frame/tuning/StoneDSSO.h"

#include "engine/scene/Fields.h"
#include "game/frame/tuning/SceneBounds.h"

void StoneDSSO::Describe(engine::scene::FieldsOf<StoneDSSO>& f) {
    f.Field("Tag", &StoneDSSO::Tag)
        .Field("stoneType", &StoneDSSO::stoneType)
        .Field("FormulaName", &StoneDSSO::FormulaName)
        .Field("Value", &StoneDSSO::Value)
        .Field("ModelTemplate", &StoneDSSO::ModelTemplate)
        .Field("Color", &StoneDSSO::Color)
        .Field("poolObjectTag", &StoneDSSO::poolObjectTag);
}

void StoneDSSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // A negative value takes coins at every sale (down to a negative balance on disk); a huge one
    // passes the coin range within a few sales.
    InRange(check, "Value", Value, 0, scene_bounds::MAX_STONE_VALUE, "coins a stone");
}
