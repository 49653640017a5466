#pragma once

namespace engine::scene {
class Registry;
}

// The scene types of the rocks, their stone droppers, their level gates and labels, the scene's
// keeper of the gates and the rocks' scopes' installer.
void RegisterMiningTypes(engine::scene::Registry& registry);
