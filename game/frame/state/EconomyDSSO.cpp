/*
 * Gives the coin count its starting value from the scene data.
 */
#include "game/frame/state/EconomyDSSO.h"

#include "engine/scene/Fields.h"

void EconomyDSSO::Describe(engine::scene::FieldsOf<EconomyDSSO>& f) {
    f.Field("Coins", &EconomyDSSO::coins_);
}
