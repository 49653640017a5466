#pragma once

namespace engine::scene {
class Registry;
}

// The sound types that scene data can name (the engine's sound source and the AudioManager), and
// the game's sound effects in the clip library.
void RegisterAudioTypes(engine::scene::Registry& registry);
