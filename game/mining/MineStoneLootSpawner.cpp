/*
 * Launches a rock's stones from values cached beforehand. Initialize copies the pool tag and the
 * two positions, and Spawn reads only those copies for the tag and points, so Initialize has to
 * run first and a later move of either transform has no effect on the flights. For each stone
 * Spawn then picks a landing point, places the stone, activates it and hands its movement to the
 * tween runner.
 */
#include "game/mining/MineStoneLootSpawner.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"
#include "game/backpack/Pool.h"
#include "game/frame/tuning/StoneDSSO.h"

void MineStoneLootSpawner::Describe(engine::scene::FieldsOf<MineStoneLootSpawner>& f) {
    using S = MineStoneLootSpawner;
    f.Field("spawnStartTrans", &S::spawnStartTrans)
        .Field("groundLevelTrans", &S::groundLevelTrans)
        .Field("spawnRadius", &S::spawnRadius)
        .Field("moveToSpawnPointDuration", &S::moveToSpawnPointDuration)
        .Field("moveToSpawnPointEase", &S::moveToSpawnPointEase)
        .Receive("stoneSO", &S::stoneSO_)
        .Receive("pool", &S::pool);
}

void MineStoneLootSpawner::CheckSceneData(engine::scene::DataCheck& check) const {
    if (spawnStartTrans == nullptr) {
        check.Error("spawnStartTrans", "expected the path of the point the stones start from");
    }
    if (groundLevelTrans == nullptr) {
        check.Error("groundLevelTrans", "expected the path of an object at the landing height");
    }
}

void MineStoneLootSpawner::Initialize() {
    poolObjectTag = stoneSO_->poolObjectTag;
    spawnStartPoint = spawnStartTrans->position();
    groundLevelPoint = groundLevelTrans->position();
}

void MineStoneLootSpawner::Spawn(int count) {
    auto& tweens = world().Service<engine::tween::TweenRunner>();
    for (int i = 0; i < count; ++i) {
        toSpawnGO = &pool->Get(poolObjectTag);
        ++spawnedCount_;
        glm::vec2 d = engine::Random::InsideUnitCircle();
        // The centre itself has no direction: any will do.
        d = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec2(1.0f, 0.0f);
        // The stone lands spawnRadius away horizontally, at ground height: start (2, 3, 5), ground
        // height 0, radius 2 and direction (0.6, 0.8) give (3.2, 0, 6.6).
        randomPointOnCircleEdge = {spawnStartPoint.x + d.x * spawnRadius, groundLevelPoint.y,
                                   spawnStartPoint.z + d.y * spawnRadius};
        engine::Transform& stone = toSpawnGO->transform();
        // Placed before it is activated, so that a reused stone does not appear where it last lay.
        stone.SetPosition(spawnStartPoint);
        toSpawnGO->SetActive(true);
        // The pool's groups sit at the origin unrotated, so local is world here.
        tweens.LocalMove(stone, randomPointOnCircleEdge, moveToSpawnPointDuration)
            .SetEase(moveToSpawnPointEase);
    }
}
