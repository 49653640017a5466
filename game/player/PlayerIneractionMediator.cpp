#include "game/player/PlayerIneractionMediator.h"

#include "engine/scene/Fields.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/ExchangeManager.h"

void PlayerIneractionMediator::Describe(engine::scene::FieldsOf<PlayerIneractionMediator>& f) {
    f.Receive("exchangeManager", &PlayerIneractionMediator::exchangeManager)
        .Receive("upgradeManager", &PlayerIneractionMediator::upgradeManager);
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
