/*
 * Compares the name of each incoming animation event with one known name and plays the swing sound
 * through the received audio manager on a match; other names do nothing.
 */
#include "game/player/PlayerAnimaitonEventReciever.h"

#include "engine/scene/Fields.h"
#include "game/audio/AudioManager.h"

void PlayerAnimaitonEventReciever::Describe(
    engine::scene::FieldsOf<PlayerAnimaitonEventReciever>& f) {
    f.Receive("audioManager", &PlayerAnimaitonEventReciever::audioManager);
}

void PlayerAnimaitonEventReciever::PlaySwingAudio() {
    audioManager->PlayAudio(AudioType::Swing);
}

void PlayerAnimaitonEventReciever::OnAnimationEvent(std::string_view name) {
    if (name == PLAY_SWING_AUDIO) {
        PlaySwingAudio();
    }
}
