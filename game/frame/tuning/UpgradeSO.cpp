/*
 * Binds one ladder step's upgrade kind and price to scene fields.
 */
#include "game/frame/tuning/UpgradeSO.h"

#include "engine/scene/Fields.h"

void UpgradeSO::Describe(engine::scene::FieldsOf<UpgradeSO>& f) {
    f.Field("UpgradeType", &UpgradeSO::upgradeType_).Field("Cost", &UpgradeSO::cost_);
}
