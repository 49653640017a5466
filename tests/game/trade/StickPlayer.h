#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/backpack/BackpackManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/EconomyManager.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace trade_testing {

// The default world played through its stick, as a player's thumb would: walks steered straight
// at a point, and waits for what the game shows.
struct StickPlayer {
    game_testing::MainSceneWorld world;
    BackpackManager& backpack = world.Get<BackpackManager>("Game");
    EconomyManager& economy = world.Get<EconomyManager>("Game");
    UpgradeManager& upgrades = world.Get<UpgradeManager>("Game");
    engine::Transform& miner = world.Object("Miner").transform();

    // Steps frames until `done` holds or `seconds` have passed; says which.
    template <class Done>
    bool Until(double seconds, Done done) {
        for (double t = 0.0; t < seconds; t += game_testing::MainSceneWorld::STEP) {
            if (done()) {
                return true;
            }
            world.Frames(1);
        }
        return done();
    }
    // Steers straight at `target` and stops within `reach` metres of it (ten seconds at most).
    bool WalkTo(const glm::vec3& target, float reach) {
        return WalkTo(target, [&] {
            const glm::vec3 p = miner.position();
            return glm::length(glm::vec2(target.x - p.x, target.z - p.z)) < reach;
        });
    }
    // Steers straight at `target` until `there` holds (ten seconds at most).
    template <class There>
    bool WalkTo(const glm::vec3& target, There there) {
        const bool arrived = Until(10.0, [&] {
            if (there()) {
                return true;
            }
            const glm::vec3 p = miner.position();
            const glm::vec2 to(target.x - p.x, target.z - p.z);
            world.input().SetStick(glm::normalize(to));
            return false;
        });
        world.input().SetStick({0.0f, 0.0f});
        return arrived;
    }
    bool WalkTo(const char* path, float reach) {
        return WalkTo(world.Object(path).transform().position(), reach);
    }
    nlohmann::json Backpack() const {
        nlohmann::json state;
        backpack.ReportState(state);
        return state["backpack"];
    }
};

}  // namespace trade_testing
