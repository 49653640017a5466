#include "apps/gemisles/NearestWord.h"

#include <algorithm>

#include "engine/core/EditDistance.h"

namespace gemisles {

std::optional<std::string> NearestWord(std::string_view word,
                                       const std::vector<std::string>& candidates) {
    // One slip in a short word, two in a longer one, not counting a flag's dashes: "plya" is
    // play, "--sed" is --seed, "st" is not store.
    const std::size_t dashes = std::min(word.find_first_not_of('-'), word.size());
    return engine::Closest(word, candidates, word.size() - dashes >= 5 ? 2 : 1);
}

}  // namespace gemisles
