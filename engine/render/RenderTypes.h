#pragma once

namespace engine::scene {
class Registry;
}

namespace engine {

// Registers the scene components of drawing and input: Camera, MeshFilter, MeshRenderer,
// DirectionalLight and Joystick.
void RegisterRenderTypes(scene::Registry& registry);

}  // namespace engine
