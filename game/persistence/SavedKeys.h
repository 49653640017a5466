#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/persistence/SavedKey.h"
#include "game/persistence/SavedValueBounds.h"

// Every key the game saves, in one table: the saved-progress facade's properties and defaults,
// the store commands' list, defaults and bounds, and the autopilot's list of progress keys are
// all made from it. A new saved value is a line here (and a constant below when code names it),
// its row in docs/saved-progress.md, and the code that reads and writes it.
namespace SavedKeys {

inline constexpr std::string_view COIN = "COIN";
inline constexpr std::string_view BACKPACK_UPGRADE_LEVEL = "BackpackUpLvl";
inline constexpr std::string_view MAGNET_UPGRADE_LEVEL = "MagnetUpLvl";
inline constexpr std::string_view PLAYER_LVL = "Lvl";
inline constexpr std::string_view PLAYER_XP = "Xp";
inline constexpr std::string_view SOUND = "Sound";
inline constexpr std::string_view JOYSTICK = "Joystick";
inline constexpr std::string_view MUSIC = "Music";
inline constexpr std::string_view VIBRATION = "Vibration";
inline constexpr std::string_view HINT_DONE = "HintDone";
inline constexpr std::string_view GUIDE_DONE = "GuideDone";
inline constexpr std::string_view MINER_X = "MinerX";
inline constexpr std::string_view MINER_Z = "MinerZ";
inline constexpr std::string_view TIME_PLAYED = "TimePlayed";
inline constexpr std::string_view STONES_MINED = "StonesMined";
inline constexpr std::string_view COINS_EARNED = "CoinsEarned";

namespace detail {

using K = StoreValue::Kind;
using R = SavedRow;
using namespace SavedValueBounds;

// The keys the saved-progress facade (SaveLoadManager) reads and writes as properties; their
// owners stage them through it. Key, kind, default, least, most, owner, row, member.
inline constexpr auto FACADE = std::to_array<SavedKey>({
    {COIN, K::Int, 0, 0, MAX_COINS, "EconomyManager"},
    {"JSP", K::Int, 0, 0, MAX_STONES, "BackpackManager", R::Stones, 0},
    {"QRZ", K::Int, 0, 0, MAX_STONES, "BackpackManager", R::Stones, 1},
    {"LAP", K::Int, 0, 0, MAX_STONES, "BackpackManager", R::Stones, 2},
    {"JSPREM", K::Int, 0, 0, 0, "JewelersManager", R::JewelerNeed, 0},
    {"QRZREM", K::Int, 0, 0, 0, "JewelersManager", R::JewelerNeed, 1},
    {"LAPREM", K::Int, 0, 0, 0, "JewelersManager", R::JewelerNeed, 2},
    // The ladders' tops are the upgrade manager's, which holds a level within its ladder.
    {BACKPACK_UPGRADE_LEVEL, K::Int, 0, 0, INT_MOST, "UpgradeManager"},
    {MAGNET_UPGRADE_LEVEL, K::Int, 0, 0, INT_MOST, "UpgradeManager"},
    {"BridgeOneRem", K::Int, 0, 0, 0, "ExpandManager", R::GateRemainder, 0},
    {"BridgeTwoRem", K::Int, 0, 0, 0, "ExpandManager", R::GateRemainder, 1},
    // The level's top is the level manager's: the last level of its experience table.
    {PLAYER_LVL, K::Int, 1, 1, INT_MOST, "PlayerLevelManager"},
    {PLAYER_XP, K::Int, 0, 0, MAX_XP, "PlayerLevelManager"},
    {SOUND, K::Bool, 1, 0, 1, "UISettingsManager"},
    {JOYSTICK, K::Bool, 1, 0, 1, "UISettingsManager"},
    {MUSIC, K::Bool, 1, 0, 1, "UISettingsManager"},
    {VIBRATION, K::Bool, 1, 0, 1, "UISettingsManager"},
});

// The keys their owners keep in the store beside the progress, without the facade.
inline constexpr auto BESIDE = std::to_array<SavedKey>({
    {HINT_DONE, K::Bool, 0, 0, 1, "FirstMoveHint"},
    // One bit a step of the guide, five steps.
    {GUIDE_DONE, K::Int, 0, 0, 31, "FirstPlayGuide"},
    // A place, in centimetres either way from the world's middle.
    {MINER_X, K::Int, 0, INT_LEAST, INT_MOST, "MinerResume"},
    {MINER_Z, K::Int, 0, INT_LEAST, INT_MOST, "MinerResume"},
    {TIME_PLAYED, K::Int, 0, 0, INT_MOST, "GameFigures"},
    {STONES_MINED, K::Int, 0, 0, INT_MOST, "GameFigures"},
    {COINS_EARNED, K::Int, 0, 0, INT_MOST, "GameFigures"},
});

template <std::size_t A, std::size_t B>
constexpr std::array<SavedKey, A + B> Join(const std::array<SavedKey, A>& a,
                                           const std::array<SavedKey, B>& b) {
    std::array<SavedKey, A + B> all{};
    std::copy(a.begin(), a.end(), all.begin());
    std::copy(b.begin(), b.end(), all.begin() + A);
    return all;
}

}  // namespace detail

// The facade's keys first, in the order of its properties, then the others.
inline constexpr auto ALL = detail::Join(detail::FACADE, detail::BESIDE);
// How many of ALL the facade holds.
inline constexpr std::size_t FACADE_KEYS = detail::FACADE.size();

// The entry of `key`, spelled as the game spells it; throws std::out_of_range for a key the game
// does not save (at compile time where the key is a constant).
constexpr const SavedKey& Of(std::string_view key) {
    for (const SavedKey& entry : ALL) {
        if (entry.key == key) {
            return entry;
        }
    }
    throw std::out_of_range("the game saves no key " + std::string(key));
}

// The entry of `member` of `row` (a StoneType or an ExpandType); throws std::out_of_range for a
// member the row does not have.
constexpr const SavedKey& Of(SavedRow row, int member) {
    for (const SavedKey& entry : ALL) {
        if (entry.row == row && entry.member == member) {
            return entry;
        }
    }
    throw std::out_of_range("no saved key holds member " + std::to_string(member) + " of its row");
}

// The entry of `key` in any case, or null for a key the game does not save.
const SavedKey* Find(std::string_view key);

}  // namespace SavedKeys
