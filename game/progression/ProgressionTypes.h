#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the player's level and the upgrades.
void RegisterProgressionTypes(engine::scene::Registry& registry);
