#pragma once

#include <string>
#include <string_view>

#include "engine/scene/DataCheck.h"

// The ranges scene data may give the game's amounts and sizes. Within them no sum the game makes
// (a sale, a rock's experience, a level's requirement, a price paid) leaves the 32-bit range the
// save file keeps, and no start-up or hit makes more objects than a phone can hold; a value
// outside them is refused at load with its path (docs/scene-format.md lists them).
namespace scene_bounds {

// Coins: a gate's BaseCost and an upgrade step's Cost, 0 to a billion.
inline constexpr int MAX_PRICE = 1'000'000'000;
// Coins paid for one stone at the exchange.
inline constexpr int MAX_STONE_VALUE = 1'000'000;
// Experience granted by one emptied rock.
inline constexpr int MAX_XP_GAIN = 1'000'000;
// Experience needed to leave one level (an XpLevel entry).
inline constexpr int MAX_XP_REQUIREMENT = 1'000'000'000;
// Hits a full rock takes, and the stones one hit drops (MineManager.eachHitLootDropCount): a gold
// pickaxe drops the stones of every hit a rock has left in one frame, at most 10,000 between them.
inline constexpr int MAX_ROCK_HP = 500;
inline constexpr int MAX_STONES_A_HIT = 20;
// Stones: the backpack's StartingCapacity and what each bought level adds (EachUpgradeEffect).
inline constexpr int MAX_CAPACITY = 100'000;
// Steps of one upgrade ladder: each bought step adds to the backpack's capacity.
inline constexpr int MAX_LADDER_STEPS = 1'000;
// Copies of one pooled kind made when the pool starts.
inline constexpr int MAX_POOL_SIZE = 10'000;
// Seconds of real time an advert lasts (the world stands still meanwhile).
inline constexpr float MAX_ADVERT_SECONDS = 3600.0f;

}  // namespace scene_bounds

// Refuses `value` outside [lo, hi]: "expected 0 to 1000000 coins, got -5".
inline void InRange(engine::scene::DataCheck& check, std::string_view field, long long value,
                    long long lo, long long hi, std::string_view unit) {
    if (value < lo || value > hi) {
        check.Error(field, "expected " + std::to_string(lo) + " to " + std::to_string(hi) + " " +
                               std::string(unit) + ", got " + std::to_string(value));
    }
}
