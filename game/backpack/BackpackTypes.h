#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the object pool, the backpack and the magnet's collection.
void RegisterBackpackTypes(engine::scene::Registry& registry);
