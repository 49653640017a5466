#include "game/autopilot/WalkGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

engine::Bounds Box(float x0, float z0, float x1, float z1) {
    return {{x0, 0.0f, z0}, {x1, 1.0f, z1}};
}

const engine::Bounds ISLAND = Box(0, 0, 10, 10);
constexpr float RADIUS = 0.4f;

// Every leg of the path, sampled finely, stays on free ground.
void ExpectWalkable(const WalkGrid& grid, const glm::vec3& from,
                    const std::vector<glm::vec3>& path) {
    glm::vec3 at = grid.Free(from) ? from : path.front();
    for (const glm::vec3& next : path) {
        for (int i = 0; i <= 40; ++i) {
            const glm::vec3 p = at + (next - at) * (static_cast<float>(i) / 40.0f);
            EXPECT_TRUE(grid.Free(p)) << p.x << ", " << p.z;
        }
        at = next;
    }
}

// A wall across the island with a gap at its north end: the way goes through the gap, never
// through the wall or its corner, and ends next to a target that lies inside an obstacle.
TEST(WalkGrid, FindsTheWayRoundObstaclesAndStopsBesideATargetInsideOne) {
    const std::vector<engine::Bounds> obstacles{Box(4.8f, 0, 5.2f, 7.5f), Box(8, 4, 9, 5)};
    const WalkGrid grid(ISLAND, obstacles, RADIUS);
    const glm::vec3 from(2, 0, 2);
    const glm::vec3 rock(8.5f, 0, 4.5f);
    const std::vector<glm::vec3> path = grid.Path(from, rock);
    ASSERT_FALSE(path.empty());
    ExpectWalkable(grid, from, path);
    bool throughTheGap = false;
    for (const glm::vec3& p : path) {
        throughTheGap = throughTheGap || p.z > 7.5f + RADIUS;
    }
    EXPECT_TRUE(throughTheGap);
    const glm::vec3 end = path.back();
    EXPECT_LT(std::hypot(end.x - rock.x, end.z - rock.z), 1.5f);
    // Straightened: a handful of turns, not one waypoint a cell.
    EXPECT_LE(path.size(), 6u);
}

TEST(WalkGrid, NoWayAcrossAWallFromShoreToShore) {
    const WalkGrid grid(ISLAND, {Box(4.8f, -1, 5.2f, 11)}, RADIUS);
    EXPECT_TRUE(grid.Path({2, 0, 5}, {8, 0, 5}).empty());
    EXPECT_FALSE(grid.Path({2, 0, 5}, {2, 0, 9}).empty());
    // The shore keeps the miner's radius: the outermost cells are not free.
    EXPECT_FALSE(grid.Free({0.1f, 0, 5}));
}

}  // namespace
