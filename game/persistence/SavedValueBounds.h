#pragma once

#include <cstdint>
#include <limits>

// What the game can hold of each number it saves, stated once. Loading brings a saved value
// outside these bounds into them (SaveLoadManager); tools that write saved values refuse what
// falls outside. Coins, experience and prices add and subtract saturating at the int32 range the
// file keeps, so no sum wraps.
//
//   key                          least   most
//   COIN                         0       MAX_COINS
//   JSP, QRZ, LAP                0       MAX_STONES (of each kind)
//   JSPREM, QRZREM, LAPREM       0       the jewelers' requirement of the kind (jspReq ...)
//   BridgeOneRem, BridgeTwoRem   0       the gate's BaseCost (0 opens it)
//   Lvl                          1       the last level of the experience table
//   Xp                           0       MAX_XP
//   MagnetUpLvl, BackpackUpLvl   0       the purchases of the ladder (its entries - 1)
namespace SavedValueBounds {

inline constexpr std::int32_t INT_LEAST = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t INT_MOST = std::numeric_limits<std::int32_t>::max();

// Coins: the whole int32 range the file keeps; a sale at the top keeps the balance there.
inline constexpr std::int32_t MAX_COINS = INT_MOST;
// Stones of one kind in the backpack, twenty times the default world's largest backpack. Every
// stone carried is an object on the miner's back that the display lays out again at each change
// of the contents: a million of them hang the start, and even 10,000 make each stone sold a
// visible stall.
inline constexpr std::int32_t MAX_STONES = 1'000;
// Experience gathered within a level.
inline constexpr std::int32_t MAX_XP = INT_MOST;

// a + b, held at the int32 range instead of wrapping.
constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return sum > INT_MOST ? INT_MOST : sum < INT_LEAST ? INT_LEAST : static_cast<std::int32_t>(sum);
}

// a - b, held at the int32 range instead of wrapping.
constexpr std::int32_t Subtract(std::int32_t a, std::int32_t b) {
    const std::int64_t difference = std::int64_t{a} - b;
    return difference > INT_MOST    ? INT_MOST
           : difference < INT_LEAST ? INT_LEAST
                                    : static_cast<std::int32_t>(difference);
}

}  // namespace SavedValueBounds
