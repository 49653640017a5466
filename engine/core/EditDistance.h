#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Edits between a and b: an insertion, a deletion, a changed character or two neighbours
// swapped each count one (optimal string alignment).
std::size_t EditDistance(std::string_view a, std::string_view b);

// The candidate closest to `word` by edits, if it is at most `allowed` edits away; ties go to the
// earlier candidate. For a suggestion after a slip ("did you mean ...?").
std::optional<std::string> Closest(std::string_view word,
                                   const std::vector<std::string>& candidates, std::size_t allowed);

}  // namespace engine
