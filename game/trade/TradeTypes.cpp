#include "game/trade/TradeTypes.h"

#include "engine/scene/Registry.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExchangeManager.h"

void RegisterTradeTypes(engine::scene::Registry& r) {
    r.Component<EconomyManager>("EconomyManager");
    r.Component<ExchangeManager>("ExchangeManager");
}
