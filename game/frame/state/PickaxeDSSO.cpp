/*
 * Binds the stored pickaxe shape to the scene field PickaxeType.
 */
#include "game/frame/state/PickaxeDSSO.h"

#include "engine/scene/Fields.h"

void PickaxeDSSO::Describe(engine::scene::FieldsOf<PickaxeDSSO>& f) {
    f.Field("PickaxeType", &PickaxeDSSO::pickaxeType_);
}
