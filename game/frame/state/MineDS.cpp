/*
 * Binds a rock's remaining hits to the scene field CurrentHP.
 */
#include "game/frame/state/MineDS.h"

#include "engine/scene/Fields.h"

void MineDS::Describe(engine::scene::FieldsOf<MineDS>& f) {
    f.Field("CurrentHP", &MineDS::CurrentHP);
}
