/*
 * Checks that ChartScale::Nice picks a round step and a top that is a multiple of it and not below
 * the data, and that Ticks runs from 0 to that top.
 */
#include "game/autopilot/chart/ChartScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ChartScale, ReachesTheDataInRoundSteps) {
    struct Case {
        double dataMax;
        int ticks;
        bool whole;
        double top;
        double step;
    };
    // The tick count is a wish, not a limit: with 5 asked for, 11 gets six steps of 2 and 251 gets
    // three of 100.
    for (const Case& c : {
             Case{0.0, 5, true, 1.0, 1.0},
             Case{3.0, 5, true, 3.0, 1.0},
             Case{11.0, 5, true, 12.0, 2.0},
             Case{250.0, 5, true, 250.0, 50.0},
             Case{251.0, 5, true, 300.0, 100.0},
             Case{123456.0, 5, true, 125000.0, 25000.0},
             Case{15.575, 8, false, 16.0, 2.0},
             Case{0.33, 8, false, 0.35, 0.05},
             Case{1e12, 5, true, 1e12, 2e11},
         }) {
        const ChartScale scale = ChartScale::Nice(c.dataMax, c.ticks, c.whole);
        EXPECT_DOUBLE_EQ(scale.top, c.top) << c.dataMax;
        EXPECT_DOUBLE_EQ(scale.step, c.step) << c.dataMax;
        const std::vector<double> ticks = scale.Ticks();
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front(), 0.0);
        EXPECT_NEAR(ticks.back(), scale.top, scale.step * 1e-9) << c.dataMax;
        // Rounds the quotient because 0.35 / 0.05 may fall just under 7.
        EXPECT_EQ(ticks.size(), static_cast<std::size_t>(std::lround(c.top / c.step)) + 1);
    }
}

}  // namespace
