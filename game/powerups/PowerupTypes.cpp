#include "game/powerups/PowerupTypes.h"

#include "engine/scene/Registry.h"
#include "game/powerups/LootManager.h"
#include "game/powerups/PickaxeShapeManager.h"

void RegisterPowerupTypes(engine::scene::Registry& r) {
    r.Component<LootManager>("LootManager");
    r.Component<PickaxeShapeManager>("PickaxeShapeManager");
}
