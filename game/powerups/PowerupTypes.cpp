/*
 * Makes the power-up components known to the scene registry, pairing each class with the name it
 * is registered under.
 */
#include "game/powerups/PowerupTypes.h"

#include "engine/scene/Registry.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/frame/markers/LootTypeComponent.h"
#include "game/powerups/AdManager_Fake.h"
#include "game/powerups/LootManager.h"
#include "game/powerups/LootSpawnDS.h"
#include "game/powerups/LootSpawnManager.h"
#include "game/powerups/PickaxeShapeManager.h"
#include "game/powerups/UILootManager.h"

void RegisterPowerupTypes(engine::scene::Registry& r) {
    r.Component<LootManager>("LootManager");
    r.Component<AdManager_Fake>("AdManager_Fake");
    // The offer buttons' click handlers are registered together with their component, each under a
    // name, so renaming a method here leaves its registered string unchanged.
    engine::ui::ButtonHandlers(r.Component<UILootManager>("UILootManager"))
        .Add<&UILootManager::ClickOnWatchAD>("ClickOnWatchAD")
        .Add<&UILootManager::ClickOnClose>("ClickOnClose");
    r.Component<PickaxeShapeManager>("PickaxeShapeManager");
    r.Component<LootSpawnDS>("LootSpawnDS");
    r.Component<LootSpawnManager>("LootSpawnManager");
}
