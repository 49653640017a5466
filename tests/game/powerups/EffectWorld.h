/*
 * Loads the main scene with power-up timings a test chooses and gives short access to what the
 * effects change: the pickaxe's type, mesh and scale, the hit detector's scale and the pickups.
 * The timings are written into the scene's JSON while the base class is being constructed, so they
 * are fixed per world. Tests start an effect with AdvertWatched, which raises the advert's finish
 * event without playing one, then let time pass and read the results.
 */
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneDocument.h"
#include "game/frame/state/PickaxeDSSO.h"
#include "game/powerups/AdManager_Fake.h"
#include "game/powerups/LootSpawnManager.h"
#include "game/powerups/PickaxeShapeManager.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/game/powerups/PowerupWorld.h"

namespace game_testing {

// The default world with the power-up tuning a test sets: effect length, pickup cooldowns.
class EffectWorld : public MainSceneWorld {
public:
    // All in seconds. The defaults let a test name just the fields it cares about, as in {.effect
    // = 4.0f}.
    struct Tuning {
        float effect = 30.0f;
        float longRespawn = 45.0f;
        float goldRespawn = 75.0f;
    };

    explicit EffectWorld(Tuning t, const std::function<void(nlohmann::json&)>& patch = {})
        : MainSceneWorld([&](nlohmann::json& scene) {
              auto& settings = scene["records"]["lootSpawnSettings"];
              settings["LootEffectTime_Seconnds"] = t.effect;
              settings["LongAxeRespawnTime"] = t.longRespawn;
              settings["GoldAxeLootRespawnTime_Seconnds"] = t.goldRespawn;
              // Runs after the tuning, so a patch can overwrite it. The default is an empty
              // function, and calling that would throw.
              if (patch) {
                  patch(scene);
              }
          }) {}

    PickaxeShapeManager& pickaxe() { return Get<PickaxeShapeManager>("Miner"); }
    LootSpawnManager& spawner() { return Get<LootSpawnManager>("Pickups"); }
    // The advert's end, as the simulated advert announces it once its countdown is over.
    void AdvertWatched(LootType lt) { Get<AdManager_Fake>("Advert").OnLootAdFinish.Raise(lt); }
    // Read from the scene's record, not from the manager; the cast to a reference throws
    // std::bad_cast if the record has another type.
    PickaxeType Type() {
        return dynamic_cast<PickaxeDSSO&>(*runtime().sceneDocument()->FindRecord("pickaxe"))
            .PickaxeType();
    }
    // The member hides the free function of the same name, hence the qualified call.
    engine::SceneObject& Pickup(LootType lt) { return Object(powerup_testing::Pickup(lt)); }
    engine::MeshShape PickaxeMesh() {
        return Get<engine::MeshFilter>("Miner/Body/Hand/Swing/Pickaxe").shape;
    }
    glm::vec3 PickaxeScale() {
        return Object("Miner/Body/Hand/Swing/Pickaxe").transform().localScale();
    }
    glm::vec3 HitDetectorScale() { return Object("Miner/Hit Detector").transform().localScale(); }
};

}  // namespace game_testing
