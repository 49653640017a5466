#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text put into an SVG picture. Names come from scene files that designers edit, so every text
// goes through SvgEscape; the width estimate lets a chart keep labels apart without a font.

// `text` safe inside an element or a quoted attribute: the XML special characters as entities,
// and control characters, which XML cannot hold even as references, as spaces.
std::string SvgEscape(std::string_view text);

// `text` cut to at most `maxChars` characters (UTF-8 code points), ending in an ellipsis when cut.
std::string SvgShorten(std::string_view text, std::size_t maxChars);

// A generous estimate of the width of `text` (UTF-8) in a sans-serif font of `fontSize` pixels.
double SvgTextWidth(std::string_view text, double fontSize);
