#pragma once

namespace engine::scene {
class Registry;
}

// The miner's components and the character controller library's scene types.
void RegisterPlayerTypes(engine::scene::Registry& registry);
