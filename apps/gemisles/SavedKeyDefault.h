#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/persistence/StoreValue.h"

namespace gemisles {

// What the game reads for a saved key (any case) that is not in the file, with the defaults that
// come from tuning taken from the main scene, false for the first-move hint's HintDone and 0 for
// the first-play guide's GuideDone; nullopt for a key the game does not save. Throws what loading
// the scene throws.
std::optional<StoreValue> SavedKeyDefault(std::string_view key);

// Every key the game saves, spelled as the game spells it.
const std::vector<std::string_view>& SavedKeyNames();

// The values the game can hold under a whole-number key.
struct SavedValueRange {
    std::int32_t least;
    std::int32_t most;
};

// The range of a key the game saves as a whole number, given its default: counts and prices
// are never below 0 and the level never below 1; a remainder (a jeweler's need, a gate's price
// still to pay) is at most its default, which is all of it. This is the one place that says
// what a tool may write: a bound the game states for a saved value belongs here.
SavedValueRange RangeOfSavedKey(std::string_view key, std::int32_t byDefault);

}  // namespace gemisles
