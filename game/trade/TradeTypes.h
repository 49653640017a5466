#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the coins, the exchange, the jewelers, the gates and the bridges.
void RegisterTradeTypes(engine::scene::Registry& registry);
