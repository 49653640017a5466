#pragma once

#include <nlohmann/json.hpp>
#include <string>

// A balance sweep's table (BalanceSweepTable) as an SVG chart, for a designer to set the
// combinations side by side: a row per combination of settings, its win times as a bar from the
// 10th to the 90th percentile with a tick at the median and a diamond at the median time the top
// level is reached, the band's win window shaded behind every row, and beside each bar the games
// won, the share within the band, the longest stretch without a milestone and the games that got
// stuck. Rows without a win show the words instead of a bar; any part of the table may be missing.
std::string SweepChartSvg(const nlohmann::json& table);
