#pragma once

#include <cstdint>
#include <limits>

// What the game can hold of the numbers it saves. The table of saved keys (SavedKeys.h) gives
// each key its bounds from these; loading brings a saved value outside them into them
// (SaveLoadManager), and tools that write saved values refuse what falls outside. The jewelers'
// needs and the gates' remainders are held 0 to their requirement or price, and the level and the
// upgrade ladders' steps to the tops their managers know. Coins, experience and prices add and
// subtract saturating at the int32 range the file keeps, so no sum wraps.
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
