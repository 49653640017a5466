/*
 * Binds one ladder's list of steps to the field UpgradeSOs.
 */
#include "game/frame/tuning/UpgradeSOsHolder.h"

#include "engine/scene/Fields.h"

void UpgradeSOsHolder::Describe(engine::scene::FieldsOf<UpgradeSOsHolder>& f) {
    f.Field("UpgradeSOs", &UpgradeSOsHolder::UpgradeSOs);
}
