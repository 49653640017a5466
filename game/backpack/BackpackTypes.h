#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the object pool.
void RegisterBackpackTypes(engine::scene::Registry& registry);
