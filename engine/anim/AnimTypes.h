#pragma once

namespace engine::scene {
class Registry;
}

namespace engine {

// Registers the keyframed animation types that scene data can name: Animator and AnimationClip.
void RegisterAnimTypes(scene::Registry& registry);

}  // namespace engine
