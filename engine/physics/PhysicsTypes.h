#pragma once

namespace engine::scene {
class Registry;
}

namespace engine {

// Registers the colliders, the character controller and the sample components under the names
// scene data uses for them.
void RegisterPhysicsTypes(scene::Registry& registry);

}  // namespace engine
