#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/persistence/StoreValue.h"

namespace gemisles {

// What the game reads for a saved key (any case) that is not in the file, from the table of saved
// keys; the defaults that come from tuning are taken from the main scene. nullopt for a key the
// game does not save. Throws what loading the scene throws.
std::optional<StoreValue> SavedKeyDefault(std::string_view key);

// Every key the game saves, spelled as the game spells it, in the table's order.
const std::vector<std::string_view>& SavedKeyNames();

// The values the game can hold under a whole-number key.
struct SavedValueRange {
    std::int32_t least;
    std::int32_t most;
};

// The range of a key the game saves as a whole number, given its default: the table's bounds,
// the game's own. A remainder (a jeweler's need, a gate's price still to pay) is at most its
// default, which is all of it. What a tool may write is what the game can hold.
SavedValueRange RangeOfSavedKey(std::string_view key, std::int32_t byDefault);

}  // namespace gemisles
