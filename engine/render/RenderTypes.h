#pragma once

namespace engine::scene {
class Registry;
}

namespace engine {

// Registers the scene components of drawing: Camera, MeshFilter, MeshRenderer, DirectionalLight
// and ParticleSystem, with BurstRepeater, which replays a burst for samples.
void RegisterRenderTypes(scene::Registry& registry);

}  // namespace engine
