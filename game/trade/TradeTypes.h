#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the coins and the exchange.
void RegisterTradeTypes(engine::scene::Registry& registry);
