#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine {
class SceneObject;
}

class BridgesDSSO;
class IAdManager;
class LootSpawnDS;
class LootSpawnSettingsSO;
class PickaxeShapeManager;
class UILootManager;

// Keeps one pickup per power-up cycling: hidden for its cooldown (game time), then shown at a
// random spot on one of the islands opened so far until the player answers its offer. A declined
// offer sends the pickup back to its cooldown at once; a watched advert hides it until the
// power-up has run out. The two kinds cycle independently.
class LootSpawnManager : public engine::Component, public engine::StateReporter {
public:
    void UILootManager_OnLootUIRejected(LootType lt);
    void AdManager_OnLootAdFinish(LootType lt);
    void PickaxeShapeManager_OnLootEffectEnd(LootType lt);

    // A point drawn uniformly: an opened island, one of its planes, a point on that plane half a
    // unit above it along the plane's up.
    glm::vec3 RandomPositionInUnlockedAreas() const;

    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<LootSpawnManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::SceneObject* Loot(LootType lt) const;
    void StartCooldown(LootType lt);
    engine::Routine Cooldown(LootType lt);

    engine::SceneObject* longAxeLootGO = nullptr;
    engine::SceneObject* goldAxeLootGO = nullptr;

    LootSpawnDS* lootSpawnDS = nullptr;                  // received
    LootSpawnSettingsSO* setttingsSO = nullptr;          // received
    BridgesDSSO* bridgesDSSO = nullptr;                  // received
    UILootManager* uILootManager = nullptr;              // received
    IAdManager* adManager = nullptr;                     // received
    PickaxeShapeManager* pickaxeShapeManager = nullptr;  // received

    // Per LootType: the running cooldown (a new one replaces it) and its seconds left.
    std::array<engine::RoutineHandle, 2> cooldowns_{};
    std::array<float, 2> cooldownLeft_{};
};
