/*
 * Gives the open gate count its starting value from the scene data.
 */
#include "game/frame/state/BridgesDSSO.h"

#include "engine/scene/Fields.h"

void BridgesDSSO::Describe(engine::scene::FieldsOf<BridgesDSSO>& f) {
    f.Field("OpenedBridges", &BridgesDSSO::openedBridges_);
}
