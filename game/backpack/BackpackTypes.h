#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the object pool, the backpack, the magnet's collection and the stones
// shown on the miner's back.
void RegisterBackpackTypes(engine::scene::Registry& registry);
