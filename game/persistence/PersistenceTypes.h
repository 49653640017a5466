#pragma once

namespace engine::scene {
class Registry;
}

// The saved-progress facade's scene types.
void RegisterPersistenceTypes(engine::scene::Registry& registry);
