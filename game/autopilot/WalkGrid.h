#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/Bounds.h"

// Where the miner can stand on one island: a grid of half-metre cells over its footprint, a cell
// free when a miner of `radius` standing at its centre is clear of every obstacle box, and the
// shortest way between two points over free cells (straightened where the way is clear).
class WalkGrid {
public:
    static constexpr float CELL = 0.5f;

    WalkGrid(const engine::Bounds& island, const std::vector<engine::Bounds>& obstacles,
             float radius);

    // The waypoints from `from` to the free cell nearest `to` (not `to` itself, which may lie
    // inside an obstacle: a rock). Empty when no free way joins them.
    std::vector<glm::vec3> Path(const glm::vec3& from, const glm::vec3& to) const;
    bool Free(const glm::vec3& p) const;

private:
    int Index(int x, int z) const { return z * width_ + x; }
    int CellOf(const glm::vec3& p) const;
    glm::vec3 Centre(int cell) const;
    // The free cell nearest `cell` (itself when free), or -1.
    int NearestFree(int cell) const;
    bool Clear(int a, int b) const;

    glm::vec3 origin_{0.0f};
    int width_ = 0;
    int depth_ = 0;
    std::vector<std::uint8_t> free_;
};
