#include "game/autopilot/chart/ChartScale.h"

#include <algorithm>
#include <cassert>
#include <cmath>

ChartScale ChartScale::Nice(double dataMax, int ticks, bool whole) {
    assert(ticks > 0 && std::isfinite(dataMax));
    const double reach = std::max(dataMax, whole ? 1.0 : 1e-6);
    const double raw = reach / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    double step = magnitude * (norm <= 1.0   ? 1.0
                               : norm <= 2.0 ? 2.0
                               : norm <= 2.5 ? 2.5
                               : norm <= 5.0 ? 5.0
                                             : 10.0);
    if (whole) {
        // 2.5 is no whole step; 2 gives a tick or two more than asked, which reads better than 3.
        step = std::max(1.0, std::floor(step));
    }
    // A hair of slack so that a maximum sitting on a tick is not pushed one step further by
    // rounding.
    const double steps = std::max(1.0, std::ceil(reach / step - 1e-9));
    return {steps * step, step};
}

std::vector<double> ChartScale::Ticks() const {
    std::vector<double> ticks;
    const int count = static_cast<int>(std::lround(top / step));
    for (int i = 0; i <= count; ++i) {
        ticks.push_back(i * step);
    }
    return ticks;
}
