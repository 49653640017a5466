/*
 * Registers the component LootManager with the scene registry under its own name.
 */
#include "game/loot/LootTypes.h"

#include "engine/scene/Registry.h"
#include "game/loot/LootManager.h"

void RegisterLootTypes(engine::scene::Registry& r) {
    r.Component<LootManager>("LootManager");
}
