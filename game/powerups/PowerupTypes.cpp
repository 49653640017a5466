#include "game/powerups/PowerupTypes.h"

#include "engine/scene/Registry.h"
#include "game/powerups/LootManager.h"

void RegisterPowerupTypes(engine::scene::Registry& r) {
    r.Component<LootManager>("LootManager");
}
