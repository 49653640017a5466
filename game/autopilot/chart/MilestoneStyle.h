#pragma once

#include <span>
#include <string>
#include <string_view>

// How the balance chart marks each kind of milestone: a coloured icon shape, a name for the
// legend and a rank (lower ranks get their labels placed first when room is short).
struct MilestoneStyle {
    enum class Shape { Triangle, Circle, Square, Diamond, TriangleDown, Star, Ring };

    std::string_view kind;    // as in the report; "other" for a kind the chart does not know
    std::string_view legend;  // the legend's name for the kind
    std::string_view colour;
    Shape shape = Shape::Ring;
    int rank = 0;

    // The style of `kind`; a kind the chart does not know gets the neutral "other".
    static const MilestoneStyle& Of(std::string_view kind);
    // Every style, in legend order, "other" last.
    static std::span<const MilestoneStyle> All();

    // The icon as one SVG element centred on (x, y), about 2r across.
    std::string Icon(double x, double y, double r) const;
};
