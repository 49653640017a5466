#include "game/powerups/LootManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/frame/markers/LootTypeComponent.h"

void LootManager::EnteredLoot(const engine::SceneObject& loot) {
    const auto* kind = loot.GetComponent<LootTypeComponent>();
    if (kind == nullptr) {
        engine::Log::Error("LootManager: the pickup \"" + loot.Path() +
                           "\" has no LootTypeComponent; the touch is ignored");
        return;
    }
    OnEnteredLoot.Raise(kind->LootType());
}
