/*
 * Lets the scene data set a pooled object's private kind as poolObjectTag.
 */
#include "game/frame/markers/PoolObjectTagComponent.h"

#include "engine/scene/Fields.h"

void PoolObjectTagComponent::Describe(engine::scene::FieldsOf<PoolObjectTagComponent>& f) {
    f.Field("poolObjectTag", &PoolObjectTagComponent::poolObjectTag_);
}
