#pragma once

namespace engine::scene {
class Registry;
}

// Every component and record type that the game's scene data can name, engine types included.
void RegisterGameTypes(engine::scene::Registry& registry);

// A registry holding those types, made once.
const engine::scene::Registry& GameRegistry();
