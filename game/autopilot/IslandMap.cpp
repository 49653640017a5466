/*
 * Turns the scene's ground boxes into a graph of islands joined by bridges and answers routes in
 * two layers: a search over the graph picks the bridges, then a walk grid per island fills in the
 * steps between them. Islands and bridges are worked out once, in the constructor, and stay fixed.
 * Survey renews which decks are clear, so it must run again before a gate that has opened or
 * closed counts in Route or Reachable. Route itself renews the grids when obstacles have changed.
 * Which island a point is on depends on x and z alone, never on height.
 */
#include "game/autopilot/IslandMap.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/geometric.hpp>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// How far past a deck's end its waypoints lie, and the height the deck is checked at.
constexpr float OFF_THE_END = 0.8f;
constexpr float CHECK_HEIGHT = 0.5f;
// The room kept round obstacles: a little under the miner's capsule, as boxes are rounded up.
constexpr float CLEARANCE = 0.9f;

// With position 0, rfind can match only at the start, so this tests a prefix: "StoneLootA" is
// loose, "MyStoneLoot" is not.
bool Loose(const engine::SceneObject& object) {
    const std::string& tag = object.tag();
    return tag.rfind("StoneLoot", 0) == 0 || tag.rfind("BackpackStone", 0) == 0;
}

// Strict, so boxes that merely touch at an edge do not overlap: a deck has to run onto its island.
// Within, by contrast, includes the edge.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
}

bool Within(const engine::Bounds& b, const glm::vec3& p) {
    return p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z;
}

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The walk up starts at the object itself, so `root` counts as below itself.
bool Below(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

IslandMap::IslandMap(engine::Scene& scene, const engine::PhysicsWorld& physics,
                     const engine::SceneObject& miner)
    : scene_(scene), physics_(physics), miner_(miner) {
    // Ground: solid boxes of some size whose top is at the level the miner walks on.
    std::vector<engine::Bounds> ground;
    for (engine::BoxCollider* box : scene.Active<engine::BoxCollider>()) {
        const engine::Bounds b = box->bounds();
        const glm::vec3 size = b.size();
        // The top must lie within 0.05 of height 0, and the footprint must reach 4: a 2 by 2 box
        // counts, a 1 by 3 box does not.
        if (!box->trigger() && std::abs(b.max.y) < 0.05f && size.x * size.z >= 4.0f) {
            ground.push_back(b);
        }
    }
    // A bridge: long and narrow, reaching two others.
    std::vector<bool> deck(ground.size(), false);
    for (std::size_t i = 0; i < ground.size(); ++i) {
        int overlaps = 0;
        for (std::size_t j = 0; j < ground.size(); ++j) {
            // Without `i != j` each box would count itself, and one real neighbour would be enough
            // to reach two.
            overlaps += i != j && Overlap(ground[i], ground[j]) ? 1 : 0;
        }
        const glm::vec3 size = ground[i].size();
        // With two neighbours, a 2 by 6 box is a deck, while a 4 by 6 box stays an island because
        // 6 is less than 8.
        deck[i] = overlaps >= 2 && std::max(size.x, size.z) >= 2.0f * std::min(size.x, size.z);
    }
    // All islands are listed before any bridge is built, since IslandOf below searches this list
    // and would miss an island that came after the deck.
    for (std::size_t i = 0; i < ground.size(); ++i) {
        if (!deck[i]) {
            islands_.push_back(ground[i]);
        }
    }
    for (std::size_t i = 0; i < ground.size(); ++i) {
        if (!deck[i]) {
            continue;
        }
        // A deck runs along its longer side; each end lies on an island.
        const engine::Bounds& deck = ground[i];
        const glm::vec3 c = deck.center();
        const bool alongX = deck.size().x >= deck.size().z;
        Bridge bridge;
        for (int e = 0; e < 2; ++e) {
            const float sign = e == 0 ? -1.0f : 1.0f;
            glm::vec3 end = alongX ? glm::vec3(e == 0 ? deck.min.x : deck.max.x, 0.0f, c.z)
                                   : glm::vec3(c.x, 0.0f, e == 0 ? deck.min.z : deck.max.z);
            bridge.deck = deck;
            // Looked up at the deck's true edge, before the end is pushed outwards. A deck from x
            // 10 to 16 is looked up at 10 and 16, but its waypoints lie at 9.2 and 16.8.
            bridge.islands[e] = IslandOf(end);
            (alongX ? end.x : end.z) += sign * OFF_THE_END;
            bridge.ends[e] = end;
        }
        // A deck with an end on no island, or both ends on the same one, is dropped. Search uses
        // these numbers as subscripts without checking them.
        if (bridge.islands[0] >= 0 && bridge.islands[1] >= 0 &&
            bridge.islands[0] != bridge.islands[1]) {
            bridges_.push_back(bridge);
        }
    }
    // Last, as it needs the finished bridges; until it has run, `open_` has no entry for Search to
    // read.
    Survey();
}

void IslandMap::Survey() {
    // Rebuilt in the order of `bridges_`, so one index serves both lists.
    open_.clear();
    for (const Bridge& bridge : bridges_) {
        open_.push_back(Clear(bridge));
    }
}

int IslandMap::IslandOf(const glm::vec3& p) const {
    for (std::size_t i = 0; i < islands_.size(); ++i) {
        // Where islands overlap, the one with the lowest index is taken.
        if (Within(islands_[i], p)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IslandMap::Clear(const Bridge& bridge) const {
    const glm::vec3 up(0.0f, CHECK_HEIGHT, 0.0f);
    const glm::vec3 along = bridge.ends[1] - bridge.ends[0];
    // Both ends have height 0, so the ray runs level above the ground boxes and meets what stands
    // on the deck. A hit on the miner or its parts counts as clear, or the miner would close the
    // bridge it stands on.
    const auto hit = physics_.Raycast(bridge.ends[0] + up, along, glm::length(along));
    return !hit || hit->collider == nullptr || Below(hit->collider->gameObject(), miner_);
}

// `start` and `goal` must be valid island indices. The way found crosses the fewest bridges, which
// need not be the shortest walk.
bool IslandMap::Search(int start, int goal, std::vector<int>& via) const {
    // Breadth first over the islands: the bridge that first reached each one.
    via.assign(islands_.size(), -1);
    std::vector<bool> seen(islands_.size(), false);
    std::deque<int> open{start};
    seen[static_cast<std::size_t>(start)] = true;
    // Stops once the goal is seen. When start and goal are the same island the loop never runs and
    // `via` stays at -1 throughout.
    while (!open.empty() && !seen[static_cast<std::size_t>(goal)]) {
        const int here = open.front();
        open.pop_front();
        for (std::size_t b = 0; b < bridges_.size(); ++b) {
            const Bridge& bridge = bridges_[b];
            for (int e = 0; e < 2; ++e) {
                const int next = bridge.islands[1 - e];
                // A bridge may be crossed from either end. The test of `seen` keeps the first
                // bridge that reached an island, so following `via` back from the goal can't go
                // round in circles.
                if (bridge.islands[e] == here && !seen[static_cast<std::size_t>(next)] &&
                    open_[b]) {
                    seen[static_cast<std::size_t>(next)] = true;
                    via[static_cast<std::size_t>(next)] = static_cast<int>(b);
                    open.push_back(next);
                }
            }
        }
    }
    return seen[static_cast<std::size_t>(goal)];
}

bool IslandMap::Reachable(const glm::vec3& from, const glm::vec3& to) const {
    int start = IslandOf(from);
    for (const Bridge& bridge : bridges_) {
        // A point on a deck starts from the island at end 0, however near the other end is; while
        // that bridge is open both ends are joined, so the answer is the same.
        if (start < 0 && Within(bridge.deck, from)) {
            start = bridge.islands[0];
        }
    }
    const int goal = IslandOf(to);
    std::vector<int> via;
    // The tests come first so that a -1 never reaches Search as a subscript.
    return start >= 0 && goal >= 0 && Search(start, goal, via);
}

void IslandMap::RefreshGrids() {
    const std::uint64_t version = scene_.index().Version<engine::Collider>();
    // The version is a cheap first test. The check for empty grids makes the first call build them
    // even if the version equals the initial 0.
    if (!grids_.empty() && version == gridsBuiltFrom_) {
        return;
    }
    // Noted before the obstacles are compared, so that a change in loose stones alone is not
    // surveyed again on the next call.
    gridsBuiltFrom_ = version;
    const auto* body = miner_.GetComponent<engine::CharacterController>();
    const float radius = body != nullptr ? body->radius * CLEARANCE : 0.4f;
    // Obstacles: what stands on the ground and stops a walker, but the miner and loose stones.
    survey_.clear();
    for (engine::Collider* c : scene_.Active<engine::Collider>()) {
        const engine::Bounds b = c->bounds();
        // The lower limit of 0.1 leaves out the ground boxes, whose tops are within 0.05 of 0. The
        // upper one leaves out what hangs overhead, such as a box from 2.5 to 4.
        if (!c->trigger() && b.max.y > 0.1f && b.min.y < 2.0f && !Below(c->gameObject(), miner_) &&
            !Loose(c->gameObject())) {
            survey_.push_back(b);
        }
    }
    const auto same = [](const engine::Bounds& a, const engine::Bounds& b) {
        return a.min == b.min && a.max == b.max;
    };
    // Compared in order, so the same obstacles listed in another order cause a rebuild.
    if (!grids_.empty() &&
        std::equal(survey_.begin(), survey_.end(), obstacles_.begin(), obstacles_.end(), same)) {
        return;
    }
    obstacles_.swap(survey_);
    grids_.clear();
    for (const engine::Bounds& island : islands_) {
        // One grid per island in the same order, so an island's index finds its grid in Across.
        grids_.emplace_back(island, obstacles_, radius);
    }
}

bool IslandMap::Across(int island, const glm::vec3& from, const glm::vec3& to,
                       std::vector<glm::vec3>& route) const {
    // Needs RefreshGrids to have run, as there are no grids before it. An empty path means no way,
    // and then nothing is appended.
    const std::vector<glm::vec3> way = grids_[static_cast<std::size_t>(island)].Path(from, to);
    route.insert(route.end(), way.begin(), way.end());
    return !way.empty();
}

std::vector<glm::vec3> IslandMap::Route(const glm::vec3& from, const glm::vec3& to) {
    std::vector<glm::vec3> route;
    glm::vec3 at = from;
    int start = IslandOf(from);
    // On a deck between two islands: off it by its nearer end first.
    for (std::size_t b = 0; start < 0 && b < bridges_.size(); ++b) {
        const Bridge& bridge = bridges_[b];
        if (Within(bridge.deck, from)) {
            // A tie goes to end 0. That end becomes both the first waypoint and the point from
            // which the island is walked.
            const int e = Flat(from, bridge.ends[0]) <= Flat(from, bridge.ends[1]) ? 0 : 1;
            at = bridge.ends[e];
            start = bridge.islands[e];
            route.push_back(at);
        }
    }
    const int goal = IslandOf(to);
    if (start < 0 || goal < 0) {
        // A new empty list, not `route`, which may already hold the end of a deck.
        return {};
    }
    std::vector<int> via;
    if (!Search(start, goal, via)) {
        return {};
    }
    // The bridges in the order they are crossed, each from the end on this side.
    std::vector<std::pair<const Bridge*, int>> crossings;
    // Follows `via` back from the goal. With bridge 0 joining islands 0 and 1, and bridge 1
    // joining 1 and 2, going from 0 to 2 collects bridge 1, then bridge 0, hence the reversal
    // below.
    for (int island = goal; island != start;) {
        const Bridge& bridge =
            bridges_[static_cast<std::size_t>(via[static_cast<std::size_t>(island)])];
        // The end away from `island`, which is the one on the start's side.
        const int near = bridge.islands[0] == island ? 1 : 0;
        crossings.emplace_back(&bridge, near);
        island = bridge.islands[near];
    }
    std::reverse(crossings.begin(), crossings.end());
    // Left until a way over the bridges is known, so an unreachable goal costs no grids.
    RefreshGrids();
    int island = start;
    for (const auto& [bridge, near] : crossings) {
        if (!Across(island, at, bridge->ends[near], route)) {
            return {};
        }
        // The deck is crossed in a straight line from one end to the other without a grid, since
        // grids cover islands only.
        route.push_back(bridge->ends[near]);
        at = bridge->ends[1 - near];
        route.push_back(at);
        island = bridge->islands[1 - near];
    }
    // The last leg, or the whole walk when no bridge is crossed.
    if (!Across(island, at, to, route)) {
        return {};
    }
    route.push_back(to);
    return route;
}
