/*
 * Registers the sound components by the names scene data uses, and defines the clips of the game's
 * effects and music.
 */
#include "game/audio/AudioTypes.h"

#include "engine/scene/Registry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSounds.h"
#include "game/audio/HapticsManager.h"
#include "game/audio/MusicPlayer.h"

void RegisterAudioTypes(engine::scene::Registry& r) {
    GameSounds::Define();
    r.Component<AudioManager>("AudioManager");
    r.Component<MusicPlayer>("MusicPlayer");
    r.Component<HapticsManager>("HapticsManager");
}
