#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/di/Initializable.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Ease.h"
#include "game/frame/Enums.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class Pool;
class StoneDSSO;

// Throws a rock's stones out: each one taken from the pool, placed at the spawn point and sent on
// an eased flight to a random point on a circle around it at ground height. All stones of one
// call leave in the same frame; a stone is active (and collectable) from the moment it is
// placed. The flights run on game time and are never cancelled.
class MineStoneLootSpawner : public engine::Component, public engine::di::IInitializable {
public:
    // Takes the kind from the rock's stone record and the two points, once.
    void Initialize() override;
    // Launches `count` stones; nothing for 0 or less.
    void Spawn(int count);
    // The kind of stone this rock drops.
    const StoneDSSO* stoneSO() const { return stoneSO_; }
    // Stones launched since the start, for checks that count every stone.
    int spawnedCount() const { return spawnedCount_; }

    static void Describe(engine::scene::FieldsOf<MineStoneLootSpawner>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    engine::Transform* spawnStartTrans = nullptr;
    engine::Transform* groundLevelTrans = nullptr;
    float spawnRadius = 0.0f;               // metres from the spawn point
    float moveToSpawnPointDuration = 0.0f;  // seconds of game time
    engine::tween::Ease moveToSpawnPointEase = engine::tween::DEFAULT_EASE;
    StoneDSSO* stoneSO_ = nullptr;  // received as "stoneSO"
    Pool* pool = nullptr;           // received

    PoolObjectTag poolObjectTag = PoolObjectTag::StoneLoot_JSP;
    glm::vec3 spawnStartPoint{0.0f};
    glm::vec3 groundLevelPoint{0.0f};
    engine::SceneObject* toSpawnGO = nullptr;
    glm::vec3 randomPointOnCircleEdge{0.0f};
    int spawnedCount_ = 0;
};
