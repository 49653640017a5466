/*
 * Checks how MilestoneLanes::Place spreads labels over a fixed number of lanes, which labels it
 * drops when they are full, and which way a label extends from its marker.
 */
#include "game/autopilot/chart/MilestoneLanes.h"

#include <gtest/gtest.h>

namespace {

using Label = MilestoneLanes::Label;

TEST(MilestoneLanes, NearbyLabelsStackIntoLanesAndLabelsFarApartShareOne) {
    const MilestoneLanes lanes(3, 0.0, 1000.0, 8.0);
    // The first three labels span 100 to 180, 120 to 200 and 140 to 220, so each needs its own
    // lane; the one at 400 is clear of them and returns to lane 0.
    const std::vector<MilestoneLanes::Placed> placed =
        lanes.Place({{100.0, 80.0, 0}, {120.0, 80.0, 0}, {140.0, 80.0, 0}, {400.0, 80.0, 0}});
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].lane, 0);
    EXPECT_EQ(placed[1].lane, 1);
    EXPECT_EQ(placed[2].lane, 2);
    EXPECT_EQ(placed[3].lane, 0);
    for (const MilestoneLanes::Placed& p : placed) {
        EXPECT_FALSE(p.leftward);
    }
    EXPECT_EQ(placed[3].left, 400.0);
}

TEST(MilestoneLanes, WhenTheLanesAreFullTheLowestRanksKeepTheirLabels) {
    const MilestoneLanes lanes(2, 0.0, 1000.0, 8.0);
    // Placed in rank order, so the rank-0 label at the end of the list still gets the first lane.
    const std::vector<MilestoneLanes::Placed> placed =
        lanes.Place({{100.0, 80.0, 5}, {110.0, 80.0, 5}, {120.0, 80.0, 5}, {130.0, 80.0, 0}});
    // Results come back in input order, not in the order of placing.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].label, 0u);
    EXPECT_EQ(placed[0].lane, 1);
    EXPECT_EQ(placed[1].label, 3u);
    EXPECT_EQ(placed[1].lane, 0);
}

TEST(MilestoneLanes, ALabelThatWouldRunOffTheRightEdgeEndsAtItsMarker) {
    const MilestoneLanes lanes(1, 0.0, 1000.0, 8.0);
    const std::vector<MilestoneLanes::Placed> placed = lanes.Place({{980.0, 120.0, 0}});
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].leftward);
    // 980 + 120 passes the edge at 1000, so the label covers 860 to 980.
    EXPECT_EQ(placed[0].left, 860.0);
    EXPECT_TRUE(lanes.Place({{500.0, 1200.0, 0}}).empty()) << "wider than the chart";
}

}  // namespace
