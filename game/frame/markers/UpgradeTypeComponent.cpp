/*
 * Lets the scene data set a buy button's upgrade kind as UpgradeType.
 */
#include "game/frame/markers/UpgradeTypeComponent.h"

#include "engine/scene/Fields.h"

void UpgradeTypeComponent::Describe(engine::scene::FieldsOf<UpgradeTypeComponent>& f) {
    f.Field("UpgradeType", &UpgradeTypeComponent::UpgradeType);
}
