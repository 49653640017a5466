/*
 * Lays a grid of square cells over one island, marks those where a walker of the given radius
 * fits, and finds short ways across it. Path moves both ends to free cells, runs A* between them,
 * then drops the waypoints that a straight walk can skip. The grid is filled once in the
 * constructor and does not follow later changes to the obstacles.
 */
#include "game/autopilot/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace {

// The length of a diagonal step when a side step is 1.
constexpr float SQRT2 = 1.41421356f;

}  // namespace

WalkGrid::WalkGrid(const engine::Bounds& island, const std::vector<engine::Bounds>& obstacles,
                   float radius) {
    origin_ = island.min;
    // Rounded down but at least one: an island 7.9 cells wide gets 7 columns, and CellOf puts
    // points in the leftover strip into the last one.
    width_ = std::max(1, static_cast<int>(std::floor((island.max.x - island.min.x) / CELL)));
    depth_ = std::max(1, static_cast<int>(std::floor((island.max.z - island.min.z) / CELL)));
    free_.assign(static_cast<std::size_t>(width_ * depth_), 1);
    for (int z = 0; z < depth_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec3 c = Centre(Index(x, z));
            // The walker is handled as a point by growing the obstacles and shrinking the island
            // by the radius. With a radius of 0.4, a centre 0.3 from a box or from the island's
            // edge is not free.
            bool free = c.x - radius >= island.min.x && c.x + radius <= island.max.x &&
                        c.z - radius >= island.min.z && c.z + radius <= island.max.z;
            for (std::size_t i = 0; free && i < obstacles.size(); ++i) {
                const engine::Bounds& o = obstacles[i];
                free = c.x < o.min.x - radius || c.x > o.max.x + radius || c.z < o.min.z - radius ||
                       c.z > o.max.z + radius;
            }
            free_[static_cast<std::size_t>(Index(x, z))] = free ? 1 : 0;
        }
    }
}

// Clamped, so a point off the island gets the closest border cell and the index is within the
// grid.
int WalkGrid::CellOf(const glm::vec3& p) const {
    const int x = std::clamp(static_cast<int>(std::floor((p.x - origin_.x) / CELL)), 0, width_ - 1);
    const int z = std::clamp(static_cast<int>(std::floor((p.z - origin_.z) / CELL)), 0, depth_ - 1);
    return Index(x, z);
}

// Cells are numbered row by row along x: with a width of 10, cell 23 is x 3, z 2, and its centre
// lies 3.5 and 2.5 cells from the origin. The height is always 0.
glm::vec3 WalkGrid::Centre(int cell) const {
    const int x = cell % width_;
    const int z = cell / width_;
    return {origin_.x + (static_cast<float>(x) + 0.5f) * CELL, 0.0f,
            origin_.z + (static_cast<float>(z) + 0.5f) * CELL};
}

bool WalkGrid::Free(const glm::vec3& p) const {
    return free_[static_cast<std::size_t>(CellOf(p))] != 0;
}

// Searches square rings outward from the cell; ring 0 is the cell itself, so a free cell returns
// unchanged. Within a ring the smallest squared distance wins: a side neighbour (1) beats a
// diagonal one (2). The result is -1 only when the grid has no free cell.
int WalkGrid::NearestFree(int cell) const {
    const int cx = cell % width_;
    const int cz = cell / width_;
    for (int ring = 0; ring < std::max(width_, depth_); ++ring) {
        int best = -1;
        int bestD = std::numeric_limits<int>::max();
        for (int z = cz - ring; z <= cz + ring; ++z) {
            for (int x = cx - ring; x <= cx + ring; ++x) {
                const bool edge = std::abs(x - cx) == ring || std::abs(z - cz) == ring;
                if (!edge || x < 0 || z < 0 || x >= width_ || z >= depth_ ||
                    free_[static_cast<std::size_t>(Index(x, z))] == 0) {
                    continue;
                }
                const int d = (x - cx) * (x - cx) + (z - cz) * (z - cz);
                if (d < bestD) {
                    best = Index(x, z);
                    bestD = d;
                }
            }
        }
        if (best >= 0) {
            return best;
        }
    }
    return -1;
}

// Whether the straight way between two cells' centres crosses free cells only.
bool WalkGrid::Clear(int a, int b) const {
    const glm::vec3 from = Centre(a);
    const glm::vec3 to = Centre(b);
    const float length = std::hypot(to.x - from.x, to.z - from.z);
    // Samples lie no more than about a quarter of a cell apart: centres 3 cells apart give about
    // 12 steps. At least one step avoids a division by zero when a and b are the same cell.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (CELL * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!Free(from + (to - from) * t)) {
            return false;
        }
    }
    return true;
}

std::vector<glm::vec3> WalkGrid::Path(const glm::vec3& from, const glm::vec3& to) const {
    // Either end may lie in a blocked cell, for example beside a rock, so the search runs between
    // the nearest free ones.
    const int start = NearestFree(CellOf(from));
    const int goal = NearestFree(CellOf(to));
    if (start < 0 || goal < 0) {
        return {};
    }
    // A* over the eight neighbours, the straight-line distance as the estimate.
    const std::size_t n = free_.size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> came(n, -1);
    using Open = std::pair<float, int>;
    // std::greater puts the smallest estimated total on top; the default order would give the
    // largest.
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    const glm::vec3 g = Centre(goal);
    auto estimate = [&](int cell) {
        const glm::vec3 c = Centre(cell);
        // Divided by CELL so that it is in steps, like the costs. It never exceeds the real
        // remaining cost, so the way is the shortest one the grid allows once the goal is taken
        // from the queue.
        return std::hypot(c.x - g.x, c.z - g.z) / CELL;
    };
    cost[static_cast<std::size_t>(start)] = 0.0f;
    open.push({estimate(start), start});
    while (!open.empty()) {
        const auto [f, cell] = open.top();
        open.pop();
        if (cell == goal) {
            break;
        }
        // The queue cannot lower an entry, so a cheaper way to a cell pushes a second one. The
        // older entry then has a total above the cell's present cost plus estimate and is skipped;
        // the small margin absorbs float rounding.
        if (f - estimate(cell) > cost[static_cast<std::size_t>(cell)] + 1e-4f) {
            continue;  // a stale entry
        }
        const int x = cell % width_;
        const int z = cell / width_;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int nz = z + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) {
                    continue;
                }
                const int next = Index(nx, nz);
                // No corner cutting: a diagonal step needs both sides free.
                if (free_[static_cast<std::size_t>(next)] == 0 ||
                    (dx != 0 && dz != 0 &&
                     (free_[static_cast<std::size_t>(Index(x + dx, z))] == 0 ||
                      free_[static_cast<std::size_t>(Index(x, z + dz))] == 0))) {
                    continue;
                }
                const float c =
                    cost[static_cast<std::size_t>(cell)] + (dx != 0 && dz != 0 ? SQRT2 : 1.0f);
                // Strictly cheaper only, so equal ways cause no further pushes and the start, at
                // cost 0, never gets a predecessor.
                if (c < cost[static_cast<std::size_t>(next)]) {
                    cost[static_cast<std::size_t>(next)] = c;
                    came[static_cast<std::size_t>(next)] = cell;
                    open.push({c + estimate(next), next});
                }
            }
        }
    }
    // No predecessor means the goal was not reached. A start that is also the goal has none
    // either, hence the first test.
    if (goal != start && came[static_cast<std::size_t>(goal)] < 0) {
        return {};
    }
    std::vector<int> cells{goal};
    while (cells.back() != start) {
        cells.push_back(came[static_cast<std::size_t>(cells.back())]);
    }
    std::reverse(cells.begin(), cells.end());
    // Straightened: from each kept cell on to the farthest one in clear sight.
    std::vector<glm::vec3> path;
    for (std::size_t i = 0; i + 1 < cells.size();) {
        // Tries the last cell first and steps back until the view is clear. The next cell, i + 1,
        // is accepted without a check, so each round moves forward. The start cell is not put in
        // the path, as the walk begins there.
        std::size_t j = cells.size() - 1;
        while (j > i + 1 && !Clear(cells[i], cells[j])) {
            --j;
        }
        path.push_back(Centre(cells[j]));
        i = j;
    }
    // Start and goal in the same cell leave nothing to straighten. The goal's centre is added so
    // that an empty result means only that there is no way, which is how IslandMap::Across reads
    // it.
    if (path.empty()) {
        path.push_back(Centre(goal));
    }
    return path;
}
