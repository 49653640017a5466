#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/Bounds.h"
#include "game/autopilot/WalkGrid.h"

namespace engine {
class PhysicsWorld;
class Scene;
class SceneObject;
}  // namespace engine

// The walkable ground of a world as the autopilot reads it from the scene: islands and the
// bridges between them (solid boxes whose top is the ground, a bridge being a long, narrow one
// that reaches two others), and the way from one point to another: round the obstacles on each
// island (a walk grid, rebuilt when the scene's colliders change) and over the bridges whose
// deck is clear (a closed gate's barrier blocks its bridge until it opens). Which decks are clear
// is looked at once per plan (Survey), however many places the plan weighs.
class IslandMap {
public:
    struct Bridge {
        engine::Bounds deck;
        int islands[2] = {-1, -1};
        // Just off each end of the deck, on the island at that end.
        glm::vec3 ends[2]{};
    };

    IslandMap(engine::Scene& scene, const engine::PhysicsWorld& physics,
              const engine::SceneObject& miner);

    // Looks along each deck (a ray) for what blocks it now; Route and Reachable answer from the
    // latest look. The map looks once when it is made.
    void Survey();
    // The island under `p` (ground level, within its footprint), or -1.
    int IslandOf(const glm::vec3& p) const;
    // The waypoints from `from` to `to`, the last one `to` itself. Empty when `to` is on no
    // island, or no open way leads there.
    std::vector<glm::vec3> Route(const glm::vec3& from, const glm::vec3& to);
    // Whether an open way joins the islands of `from` and `to` (cheaper than a route).
    bool Reachable(const glm::vec3& from, const glm::vec3& to) const;

    const std::vector<engine::Bounds>& islands() const { return islands_; }
    const std::vector<Bridge>& bridges() const { return bridges_; }

private:
    bool Clear(const Bridge& bridge) const;
    // The bridge that first reaches each island from `start`; whether `goal` is reached.
    bool Search(int start, int goal, std::vector<int>& via) const;
    // The islands' walk grids, built afresh when the obstacles among the scene's colliders have
    // changed (not when only stones and triggers come and go).
    void RefreshGrids();
    // Appends the way over island `island` from `from` to `to`; false when there is none.
    bool Across(int island, const glm::vec3& from, const glm::vec3& to,
                std::vector<glm::vec3>& route) const;

    engine::Scene& scene_;
    const engine::PhysicsWorld& physics_;
    const engine::SceneObject& miner_;
    std::vector<engine::Bounds> islands_;
    std::vector<Bridge> bridges_;
    // Per bridge: its deck was clear at the latest survey.
    std::vector<bool> open_;
    std::vector<WalkGrid> grids_;
    std::uint64_t gridsBuiltFrom_ = 0;
    // The obstacles the grids were built round, and the next survey's (kept for its capacity).
    std::vector<engine::Bounds> obstacles_;
    std::vector<engine::Bounds> survey_;
};
