#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/SavedKeys.h"

struct StoreContent;

namespace savedprogress {

// The whole numbers of the saved-progress facade, in the table's order.
constexpr std::size_t Count() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < SavedKeys::FACADE_KEYS; ++i) {
        count += SavedKeys::ALL[i].kind == StoreValue::Kind::Int ? 1 : 0;
    }
    return count;
}

constexpr std::array<std::string_view, Count()> Keys() {
    std::array<std::string_view, Count()> keys{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < SavedKeys::FACADE_KEYS; ++i) {
        if (SavedKeys::ALL[i].kind == StoreValue::Kind::Int) {
            keys[at++] = SavedKeys::ALL[i].key;
        }
    }
    return keys;
}

}  // namespace savedprogress

// The game's progress as its saved values: one number per key the game saves and reads back
// through its saved-progress facade (coins, carried stones, the jewelers' needs, the upgrade
// steps, the gates' prices, level and experience), in the order of the table of saved keys.
// Taken from the game's managers, from the facade or from a decoded store file, so that the
// three can be compared key by key.
struct SavedProgress {
    static constexpr auto KEYS = savedprogress::Keys();

    std::array<std::int32_t, KEYS.size()> values{};

    // What the facade reads now: the store's map, or each key's default.
    static SavedProgress FromFacade(const SaveLoadManager& facade);
    // What the game reads from a decoded file: an entry that is not a number reads as the
    // key's default, as in the game.
    static SavedProgress FromFile(const StoreContent& file, const SaveLoadManager& facade);

    // The index of the first key whose value differs, or KEYS.size() when all agree.
    std::size_t FirstDifference(const SavedProgress& other) const;
    // {"COIN": 12, ...}, one line.
    std::string Json() const;
};
