#pragma once

namespace engine::scene {
class Registry;
}

namespace engine {

// Registers every component and record type of the engine under the name scene data uses for
// it: drawing, physics, animation, sound and the UI widgets (the joystick among them).
void RegisterEngineTypes(scene::Registry& registry);

// A registry holding the engine's types and nothing else, made once: what a scene without game
// code runs on, as the engine's own tests do.
const scene::Registry& EngineRegistry();

}  // namespace engine
