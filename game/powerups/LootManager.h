#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/frame/Enums.h"

namespace engine {
class SceneObject;
}

// Turns the miner touching a power-up pickup into the event that opens its offer.
class LootManager : public engine::Component {
public:
    // The miner touched a pickup of this power-up, at the frame's contacts step. A handler may
    // show panels, switch or destroy objects and save.
    engine::Event<LootType> OnEnteredLoot{"LootManager", "OnEnteredLoot"};

    // `loot` is the touched pickup; its LootTypeComponent names the power-up. A pickup without
    // one is a scene fault: it is logged and the touch ignored.
    void EnteredLoot(const engine::SceneObject& loot);
};
