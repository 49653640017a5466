#pragma once

#include <vector>

// An axis from zero to a round top in round steps (1, 2, 2.5 or 5 times a power of ten), so that
// tick labels read 0, 250, 500 rather than 0, 237, 474.
struct ChartScale {
    double top = 1.0;
    double step = 1.0;

    // The smallest such axis reaching `dataMax` with about `ticks` steps; `whole` keeps the steps
    // whole numbers (levels, coins). A data maximum of zero or less gets the axis of 1.
    static ChartScale Nice(double dataMax, int ticks, bool whole);

    // 0, step, 2 step ... top.
    std::vector<double> Ticks() const;
};
