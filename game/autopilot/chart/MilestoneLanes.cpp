/*
 * Packs labels into lanes greedily: Place takes them by rank and then x, tries the lanes from 0
 * upward, and remembers the stretches used in each. A label once placed is not moved for a later
 * one.
 */
#include "game/autopilot/chart/MilestoneLanes.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace {

struct Taken {
    double left;
    double right;
};

// Touching the gap exactly is allowed: with 100 to 150 taken and a gap of 8, a label may start at
// 158 but not at 157.
bool Free(const std::vector<Taken>& lane, double left, double right, double gap) {
    return std::none_of(lane.begin(), lane.end(), [&](const Taken& t) {
        return left < t.right + gap && t.left < right + gap;
    });
}

}  // namespace

MilestoneLanes::MilestoneLanes(int lanes, double minX, double maxX, double gap)
    : lanes_(lanes), minX_(minX), maxX_(maxX), gap_(gap) {
    assert(lanes > 0 && minX < maxX);
}

std::vector<MilestoneLanes::Placed> MilestoneLanes::Place(const std::vector<Label>& labels) const {
    // Sorts indices rather than labels, so that Placed::label still points into the caller's
    // vector.
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return labels[a].rank != labels[b].rank ? labels[a].rank < labels[b].rank
                                                : labels[a].x < labels[b].x;
    });
    std::vector<std::vector<Taken>> taken(static_cast<std::size_t>(lanes_));
    std::vector<Placed> placed;
    for (const std::size_t i : order) {
        const Label& label = labels[i];
        // Rightward from the marker unless that runs off the edge; then leftward, ending there.
        const bool leftward = label.x + label.width > maxX_;
        // With maxX 1196, a label of width 120 at 1100 would end at 1220, so it runs from 980 to
        // 1100 instead.
        const double left = leftward ? std::max(minX_, label.x - label.width) : label.x;
        const double right = left + label.width;
        for (int lane = 0; lane < lanes_; ++lane) {
            std::vector<Taken>& row = taken[static_cast<std::size_t>(lane)];
            if (right <= maxX_ && Free(row, left, right, gap_)) {
                row.push_back({left, right});
                placed.push_back({i, lane, left, leftward});
                break;
            }
        }
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.label < b.label; });
    return placed;
}
