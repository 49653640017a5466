/*
 * Lets the scene data set the marker's private kind as LootType.
 */
#include "game/frame/markers/LootTypeComponent.h"

#include "engine/scene/Fields.h"

void LootTypeComponent::Describe(engine::scene::FieldsOf<LootTypeComponent>& f) {
    f.Field("LootType", &LootTypeComponent::lootType_);
}
