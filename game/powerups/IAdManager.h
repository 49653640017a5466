#pragma once

#include "engine/core/Event.h"
#include "game/frame/Enums.h"

// Plays the advert that pays for a power-up. Whatever implements it raises OnLootAdFinish once
// per advert, when it has ended, with the power-up it was shown for; nothing else of it is relied
// on.
class IAdManager {
public:
    // An advert ended (the simulated one: after the world runs again and its panel is hidden). A
    // handler may start routines (the power-up itself), hide panels and save.
    engine::Event<LootType> OnLootAdFinish{"IAdManager", "OnLootAdFinish"};

    virtual ~IAdManager() = default;
    virtual void ShowLootAd(LootType lootType) = 0;

protected:
    IAdManager() = default;
    IAdManager(const IAdManager&) = delete;
    IAdManager& operator=(const IAdManager&) = delete;
};
