/*
 * Maps a milestone's kind to its look and draws that look as an SVG fragment. Of and All read one
 * constant table, so the references and spans they hand out stay valid for the whole run. Icon
 * switches on the shape and builds the markup through Polygon or StarAt, or formats a circle
 * itself. Sizes are factors of r, and y grows downward as SVG has it.
 */
#include "game/autopilot/chart/MilestoneStyle.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Milestones that change what the player can do outrank the frequent level-ups and purchases.
constexpr std::array STYLES = {
    MilestoneStyle{"level", "level-up", "#8b63c9", MilestoneStyle::Shape::Triangle, 5},
    MilestoneStyle{"purchase", "purchase", "#ee8a2a", MilestoneStyle::Shape::Circle, 4},
    MilestoneStyle{"gate", "gate", "#2a9d8f", MilestoneStyle::Shape::Square, 1},
    MilestoneStyle{"powerup", "power-up", "#e5534b", MilestoneStyle::Shape::Diamond, 2},
    MilestoneStyle{"delivery", "delivery", "#3b82c4", MilestoneStyle::Shape::TriangleDown, 3},
    MilestoneStyle{"win", "win", "#2f9e44", MilestoneStyle::Shape::Star, 0},
    MilestoneStyle{"other", "other", "#8a867f", MilestoneStyle::Shape::Ring, 6},
};

std::string Polygon(std::string_view colour, std::initializer_list<std::array<double, 2>> points) {
    std::string list;
    for (const auto& [x, y] : points) {
        // The separator goes before each point but the first, so the list has no stray space at
        // either end.
        list += fmt::format("{}{:.1f},{:.1f}", list.empty() ? "" : " ", x, y);
    }
    return fmt::format(R"(<polygon points="{}" fill="{}" stroke="#fff" stroke-width="1"/>)", list,
                       colour);
}

std::string StarAt(std::string_view colour, double x, double y, double r) {
    std::string list;
    for (int i = 0; i < 10; ++i) {
        // Ten corners alternate between an outer and an inner radius, which makes five tips: with
        // r = 10 they lie 12.5 and 5.5 from the centre.
        const double reach = i % 2 == 0 ? r * 1.25 : r * 0.55;
        // Starts at -90 degrees, which points up because y grows downward, and steps 36 degrees
        // per corner.
        const double angle = -std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0;
        list += fmt::format("{}{:.1f},{:.1f}", i == 0 ? "" : " ", x + reach * std::cos(angle),
                            y + reach * std::sin(angle));
    }
    return fmt::format(R"(<polygon points="{}" fill="{}" stroke="#fff" stroke-width="0.8"/>)", list,
                       colour);
}

}  // namespace

const MilestoneStyle& MilestoneStyle::Of(std::string_view kind) {
    for (const MilestoneStyle& style : STYLES) {
        if (style.kind == kind) {
            return style;
        }
    }
    // The fallback is whatever stands last in STYLES, so "other" has to stay the final entry.
    return STYLES.back();
}

std::span<const MilestoneStyle> MilestoneStyle::All() {
    return STYLES;
}

std::string MilestoneStyle::Icon(double x, double y, double r) const {
    switch (shape) {
        case Shape::Triangle:
            return Polygon(colour, {{x, y - r * 1.1}, {x + r, y + r * 0.8}, {x - r, y + r * 0.8}});
        case Shape::TriangleDown:
            return Polygon(colour, {{x - r, y - r * 0.8}, {x + r, y - r * 0.8}, {x, y + r * 1.1}});
        case Shape::Square:
            return Polygon(colour, {{x - r * 0.85, y - r * 0.85},
                                    {x + r * 0.85, y - r * 0.85},
                                    {x + r * 0.85, y + r * 0.85},
                                    {x - r * 0.85, y + r * 0.85}});
        case Shape::Diamond:
            return Polygon(colour, {{x, y - r * 1.2}, {x + r, y}, {x, y + r * 1.2}, {x - r, y}});
        case Shape::Star:
            return StarAt(colour, x, y, r);
        case Shape::Circle:
            return fmt::format(
                R"(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="{}" stroke="#fff" stroke-width="1"/>)",
                x, y, r, colour);
        case Shape::Ring:
            break;
    }
    // Ring leaves the switch to be drawn here, hollow. The smaller radius makes up for the thicker
    // outline: with r = 10 it is 8.5, and half of the 2-wide stroke brings the edge to 9.5.
    return fmt::format(
        R"(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="#fff" stroke="{}" stroke-width="2"/>)",
        x, y, r * 0.85, colour);
}
