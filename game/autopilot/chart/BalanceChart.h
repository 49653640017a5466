#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The report as an SVG chart: coins, carried stones and level over game time, with milestones.
// A 1200x600 picture for a designer to open in a browser or an image viewer: the title (scene,
// seed, outcome), coins on the left axis, the level as steps on the right axis, carried stones in
// a strip below, the band's win window and the longest idle stretch shaded, a marker per
// milestone with as many labels as fit, and a legend. Any part of the report may be missing.
std::string BalanceChartSvg(const nlohmann::json& report);
