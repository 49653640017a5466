#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the coins, the exchange and the jewelers.
void RegisterTradeTypes(engine::scene::Registry& registry);
