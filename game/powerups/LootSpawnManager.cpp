/*
 * Runs one hide, wait and show cycle per pickup kind as a routine. Start begins both cycles; after
 * that a declined offer or the end of a power-up begins the next one for its kind. A finished
 * advert only hides the pickup, and the cycle resumes when PickaxeShapeManager raises
 * OnLootEffectEnd. The pickup objects, routine handles and remaining times are all chosen by
 * LootType, which keeps the two kinds apart.
 */
#include "game/powerups/LootSpawnManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshVertices.h"
#include "engine/scene/Fields.h"
#include "game/frame/state/BridgesDSSO.h"
#include "game/frame/tuning/LootSpawnSettingsSO.h"
#include "game/powerups/IAdManager.h"
#include "game/powerups/LootSpawnDS.h"
#include "game/powerups/PickaxeShapeManager.h"
#include "game/powerups/UILootManager.h"

void LootSpawnManager::Describe(engine::scene::FieldsOf<LootSpawnManager>& f) {
    using L = LootSpawnManager;
    f.Field("longAxeLootGO", &L::longAxeLootGO)
        .Field("goldAxeLootGO", &L::goldAxeLootGO)
        .Receive("lootSpawnDS", &L::lootSpawnDS)
        .Receive("setttingsSO", &L::setttingsSO)
        .Receive("bridgesDSSO", &L::bridgesDSSO)
        .Receive("uILootManager", &L::uILootManager)
        .Receive("adManager", &L::adManager)
        .Receive("pickaxeShapeManager", &L::pickaxeShapeManager);
}

void LootSpawnManager::OnEnable() {
    using L = LootSpawnManager;
    uILootManager->OnLootUIRejected.Add<&L::UILootManager_OnLootUIRejected>(this);
    adManager->OnLootAdFinish.Add<&L::AdManager_OnLootAdFinish>(this);
    pickaxeShapeManager->OnLootEffectEnd.Add<&L::PickaxeShapeManager_OnLootEffectEnd>(this);
}

void LootSpawnManager::OnDisable() {
    using L = LootSpawnManager;
    uILootManager->OnLootUIRejected.Remove<&L::UILootManager_OnLootUIRejected>(this);
    adManager->OnLootAdFinish.Remove<&L::AdManager_OnLootAdFinish>(this);
    pickaxeShapeManager->OnLootEffectEnd.Remove<&L::PickaxeShapeManager_OnLootEffectEnd>(this);
    cooldowns_ = {};
}

void LootSpawnManager::Start() {
    StartCooldown(LootType::goldAxe);
    StartCooldown(LootType::longAxe);
}

void LootSpawnManager::UILootManager_OnLootUIRejected(LootType lt) {
    Loot(lt)->SetActive(false);
    StartCooldown(lt);
}

void LootSpawnManager::AdManager_OnLootAdFinish(LootType lt) {
    // No cooldown starts here: it would run alongside the power-up and could show the pickup again
    // before the effect has ended.
    Loot(lt)->SetActive(false);
}

void LootSpawnManager::PickaxeShapeManager_OnLootEffectEnd(LootType lt) {
    StartCooldown(lt);
}

engine::SceneObject* LootSpawnManager::Loot(LootType lt) const {
    return lt == LootType::goldAxe ? goldAxeLootGO : longAxeLootGO;
}

void LootSpawnManager::StartCooldown(LootType lt) {
    engine::RoutineHandle& running = cooldowns_[engine::Index(lt)];
    // The old routine has to stop first, or two routines would write the same cooldownLeft_ slot
    // and each would move and show the pickup.
    StopRoutine(running);
    running = StartRoutine(Cooldown(lt));
}

// The pickup shows on the first frame on which the time left has dropped below 0, so a cooldown
// of 0 shows it on the routine's second step.
engine::Routine LootSpawnManager::Cooldown(LootType lt) {
    float remaining = lt == LootType::goldAxe ? setttingsSO->GoldAxeLootRespawnTime_Seconnds()
                                              : setttingsSO->LongAxeRespawnTime();
    engine::SceneObject* loot = Loot(lt);
    loot->SetActive(false);
    // Refers to the member array rather than a local copy, so ReportState sees the value change
    // between the routine's steps.
    float& left = cooldownLeft_[engine::Index(lt)];
    // With 1.0 s to wait and frames of 0.4 s, three steps leave 0.6, 0.2 and -0.2, and the fourth
    // leaves the loop. While deltaTime is 0 the wait does not advance.
    while (remaining >= 0.0f) {
        remaining -= time().deltaTime();
        left = std::max(remaining, 0.0f);
        co_await engine::NextFrame{};
    }
    left = 0.0f;
    // Moved while still hidden, so the pickup is never shown at its previous spot.
    loot->transform().SetPosition(RandomPositionInUnlockedAreas());
    loot->SetActive(true);
}

// More open bridges than authored areas (a gate added to the world without its area) keep the
// draw on the areas there are.
glm::vec3 LootSpawnManager::RandomPositionInUnlockedAreas() const {
    const std::vector<LootPlaneHolder>& areas = lootSpawnDS->LootPlaneHolders();
    // With 4 areas, 2 open bridges allow areas 0 to 2, and 6 open bridges are held to area 3. The
    // list must not be empty: the upper bound would be -1, below the lower one, which std::clamp
    // does not allow. CheckSceneData reports that case.
    const int lastArea =
        std::clamp(bridgesDSSO->OpenedBridges(), 0, static_cast<int>(areas.size()) - 1);
    const LootPlaneHolder& area =
        areas[static_cast<std::size_t>(engine::Random::Range(0, lastArea + 1))];
    // Each plane of the island is equally likely whatever its size, so a small plane gets as many
    // pickups as a large one.
    const engine::MeshFilter& plane = *area.Lootplanes[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(area.Lootplanes.size())))];
    const glm::vec3 p0 = engine::WorldVertex(plane, 0);
    const glm::vec3 p10 = engine::WorldVertex(plane, 10);
    const glm::vec3 p110 = engine::WorldVertex(plane, 110);
    const float u = engine::Random::Value();
    const float v = engine::Random::Value();
    // Vertex 0 is the origin and the other two corners span the edges: u = v = 0 gives that
    // corner, u = v = 0.5 the middle of the plane. World-space vertices carry the plane's
    // position, rotation and scale into the result.
    return p0 + u * (p10 - p0) + v * (p110 - p0) + 0.5f * plane.transform().up();
}

void LootSpawnManager::ReportState(nlohmann::json& state) const {
    nlohmann::json pickups = nlohmann::json::object();
    for (LootType lt : {LootType::longAxe, LootType::goldAxe}) {
        const engine::SceneObject* loot = Loot(lt);
        const glm::vec3 p = loot->transform().position();
        // A pickup waiting for its power-up to run out also reports shown false with cooldownLeft
        // 0.
        pickups[std::string(engine::EnumName(lt))] = {
            {"shown", loot->activeSelf()},
            {"position", {p.x, p.y, p.z}},
            {"cooldownLeft", cooldownLeft_[engine::Index(lt)]}};
    }
    state["pickups"] = pickups;
}
