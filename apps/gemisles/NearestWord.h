#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gemisles {

// The candidate a mistyped `word` most likely meant: the closest by edits (an insertion, a
// deletion, a changed letter or two neighbours swapped each count one), if it is close enough
// for the word to be a slip rather than another word. Ties go to the earlier candidate.
std::optional<std::string> NearestWord(std::string_view word,
                                       const std::vector<std::string>& candidates);

}  // namespace gemisles
