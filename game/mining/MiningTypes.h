#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the rocks, their stone droppers and their scopes' installer.
void RegisterMiningTypes(engine::scene::Registry& registry);
