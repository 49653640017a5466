/*
 * Binds one stone kind's fields to scene names spelt exactly as the members, some with a capital
 * and some without (Tag, stoneType).
 */
#include "game/frame/tuning/StoneDSSO.h"

#include "engine/scene/Fields.h"

void StoneDSSO::Describe(engine::scene::FieldsOf<StoneDSSO>& f) {
    f.Field("Tag", &StoneDSSO::Tag)
        .Field("stoneType", &StoneDSSO::stoneType)
        .Field("FormulaName", &StoneDSSO::FormulaName)
        .Field("Value", &StoneDSSO::Value)
        .Field("ModelTemplate", &StoneDSSO::ModelTemplate)
        .Field("Color", &StoneDSSO::Color)
        .Field("poolObjectTag", &StoneDSSO::poolObjectTag);
}
