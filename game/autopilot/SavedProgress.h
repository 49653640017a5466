#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/SaveLoadManager.h"

struct StoreContent;

// The game's progress as its saved values: one number per key the game saves and reads back
// (coins, carried stones, the jewelers' needs, the upgrade steps, the gates' prices, level and
// experience), in a fixed order. Taken from the game's managers, from the saved-progress facade
// or from a decoded store file, so that the three can be compared key by key.
struct SavedProgress {
    using S = SaveLoadManager;
    static constexpr std::array<std::string_view, 13> KEYS{S::COIN,
                                                           S::JSP,
                                                           S::QRZ,
                                                           S::LAP,
                                                           S::JSPREM,
                                                           S::QRZREM,
                                                           S::LAPREM,
                                                           S::BACKPACK_UPGRADE_LEVEL,
                                                           S::MAGNET_UPGRADE_LEVEL,
                                                           S::BRIDGE_1_REM,
                                                           S::BRIDGE_2_REM,
                                                           S::PLAYER_LVL,
                                                           S::PLAYER_XP};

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
