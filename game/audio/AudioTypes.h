#pragma once

namespace engine::scene {
class Registry;
}

// The game's sound types that scene data can name (the AudioManager; the engine registers its
// SoundSource), and the game's sound effects in the clip library.
void RegisterAudioTypes(engine::scene::Registry& registry);
