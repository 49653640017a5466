/*
 * Finds a table entry by comparing lower-cased spellings, so "coin" and "Coin" both lead to the
 * entry COIN.
 */
#include "game/persistence/SavedKeys.h"

#include "game/persistence/KeyCase.h"

namespace SavedKeys {

const SavedKey* Find(std::string_view key) {
    const std::string lower = LowerCaseKey(key);
    for (const SavedKey& entry : ALL) {
        if (LowerCaseKey(entry.key) == lower) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace SavedKeys
