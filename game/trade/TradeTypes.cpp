/*
 * Pairs each trade component class with a string name in the scene registry, so this one function
 * ties the string names to the C++ types. It keeps no state of its own and only fills the registry
 * it is given.
 */
#include "game/trade/TradeTypes.h"

#include "engine/scene/Registry.h"
#include "game/trade/BridgesManager.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExchangeManager.h"
#include "game/trade/ExpandCollisionDetector.h"
#include "game/trade/ExpandCollisionManager.h"
#include "game/trade/ExpandGateManager.h"
#include "game/trade/ExpandInstaller.h"
#include "game/trade/ExpandManager.h"
#include "game/trade/JewelerCollisionDetector.h"
#include "game/trade/JewelerInstaller.h"
#include "game/trade/JewelerManager.h"
#include "game/trade/JewelersManager.h"

void RegisterTradeTypes(engine::scene::Registry& r) {
    // The string is written apart from the template argument: renaming a class leaves its
    // registered name as it was unless both are edited.
    r.Component<EconomyManager>("EconomyManager");
    r.Component<ExchangeManager>("ExchangeManager");
    r.Component<JewelersManager>("JewelersManager");
    r.Component<JewelerManager>("JewelerManager");
    r.Component<JewelerCollisionDetector>("JewelerCollisionDetector");
    r.Component<JewelerInstaller>("JewelerInstaller");
    r.Component<BridgesManager>("BridgesManager");
    r.Component<ExpandManager>("ExpandManager");
    r.Component<ExpandCollisionManager>("ExpandCollisionManager");
    r.Component<ExpandCollisionDetector>("ExpandCollisionDetector");
    r.Component<ExpandGateManager>("ExpandGateManager");
    r.Component<ExpandInstaller>("ExpandInstaller");
}
