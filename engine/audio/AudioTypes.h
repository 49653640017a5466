#pragma once

namespace engine::scene {
class Registry;
}

namespace engine::audio {

// Registers the sound components that scene data can name: SoundSource. The clips they play by
// name are the game's to define (ClipLibrary).
void RegisterAudioTypes(scene::Registry& registry);

}  // namespace engine::audio
