#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the player's level.
void RegisterProgressionTypes(engine::scene::Registry& registry);
