/*
 * Defines the game's sound clips, then registers the AudioManager component with the scene
 * registry.
 */
#include "game/audio/AudioTypes.h"

#include "engine/scene/Registry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSounds.h"

void RegisterAudioTypes(engine::scene::Registry& r) {
    GameSounds::Define();
    r.Component<AudioManager>("AudioManager");
}
