/*
 * Forwards each kind of touch to one of three received managers and keeps no state of its own. The
 * collision side thus needs to know only this class, and a manager's method can have another name,
 * as PlayerEntered behind EnteredUpgradeShop does.
 */
#include "game/player/PlayerIneractionMediator.h"

#include "engine/scene/Fields.h"
#include "game/powerups/LootManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/ExchangeManager.h"

void PlayerIneractionMediator::Describe(engine::scene::FieldsOf<PlayerIneractionMediator>& f) {
    f.Receive("exchangeManager", &PlayerIneractionMediator::exchangeManager)
        .Receive("upgradeManager", &PlayerIneractionMediator::upgradeManager)
        .Receive("lootManager", &PlayerIneractionMediator::lootManager);
}

void PlayerIneractionMediator::EnteredExchange() {
    exchangeManager->EnteredExchange();
}

void PlayerIneractionMediator::ExitedExchange() {
    exchangeManager->ExitedExchange();
}

void PlayerIneractionMediator::EnteredUpgradeShop() {
    upgradeManager->PlayerEntered();
}

void PlayerIneractionMediator::LootEntered(const engine::SceneObject& loot) {
    lootManager->EnteredLoot(loot);
}
