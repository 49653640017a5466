#pragma once

#include <optional>
#include <string_view>

#include "game/persistence/StoreValue.h"

namespace gemisles {

// What the game reads for a saved key (any case) that is not in the file, with the defaults that
// come from tuning taken from the main scene, and false for the first-move hint's HintDone;
// nullopt for a key the game does not save. Throws what loading the scene throws.
std::optional<StoreValue> SavedKeyDefault(std::string_view key);

}  // namespace gemisles
