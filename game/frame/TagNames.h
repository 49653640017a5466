#pragma once

#include <string_view>

// The scene tags that contact detectors compare with the tag of the collider they touch.
// The comparison is exact and case-sensitive.
struct TagNames {
    static constexpr std::string_view Mine = "Mine";
    static constexpr std::string_view MineHitArea = "MineHitArea";
    static constexpr std::string_view Axe = "Axe";
    static constexpr std::string_view StoneLoot = "StoneLoot";
    static constexpr std::string_view Exchange = "Exchange";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view PlayerHitDetector = "PlayerHitDetector";
    static constexpr std::string_view UpgradeShop = "UpgradeShop";
    static constexpr std::string_view Loot = "Loot";
};
