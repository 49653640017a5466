#pragma once

#include <cstdint>

#include "game/persistence/StoreEntries.h"
#include "game/persistence/StoreFormat.h"

// What a store file holds: the store stamp and the map. The store version is always 0.
struct StoreContent {
    std::int64_t stamp = StoreFormat::BUILT_IN_STAMP;
    StoreEntries entries;
};
