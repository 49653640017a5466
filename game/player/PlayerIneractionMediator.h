#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class SceneObject;
}

class ExchangeManager;
class LootManager;
class UpgradeManager;

// Tells the manager in charge what the miner's interaction collider touched.
class PlayerIneractionMediator : public engine::Component {
public:
    void EnteredExchange();
    void ExitedExchange();
    void EnteredUpgradeShop();
    void LootEntered(const engine::SceneObject& loot);

    static void Describe(engine::scene::FieldsOf<PlayerIneractionMediator>& f);

private:
    ExchangeManager* exchangeManager = nullptr;  // received
    UpgradeManager* upgradeManager = nullptr;    // received
    LootManager* lootManager = nullptr;          // received
};
