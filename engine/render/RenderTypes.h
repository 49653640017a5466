#pragma once

namespace engine::scene {
class Registry;
}

namespace engine {

// Registers the scene components of drawing: Camera, MeshFilter, MeshRenderer and
// DirectionalLight.
void RegisterRenderTypes(scene::Registry& registry);

}  // namespace engine
