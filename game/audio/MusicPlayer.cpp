/*
 * Keeps one looping sound source in step with the settings' music switch. CheckSceneData reports a
 * source that is missing or does not loop, and between OnEnable and OnDisable a handler starts or
 * stops the source. The handler asks the source whether it is playing instead of remembering a
 * state, so a repeated announcement changes nothing.
 */
#include "game/audio/MusicPlayer.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/JsonText.h"
#include "engine/core/Trace.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/ui/UISettingsManager.h"

namespace {

void TraceMusic(const char* action) {
    if (!engine::Trace::Enabled()) {
        return;
    }
    engine::JsonText body;
    body.BeginObject().Key("action").String(action);
    engine::Trace::Emit("music", body.EndObject());
}

}  // namespace

void MusicPlayer::Describe(engine::scene::FieldsOf<MusicPlayer>& f) {
    f.Field("source", &MusicPlayer::source_)
        .Receive("uISettingsManager", &MusicPlayer::uISettingsManager_);
}

void MusicPlayer::CheckSceneData(engine::scene::DataCheck& check) const {
    if (source_ == nullptr) {
        check.Error("source", "must name the sound source that plays the music");
    } else if (!source_->loop()) {
        check.Error("source", "the music's source must loop");
    }
}

void MusicPlayer::OnEnable() {
    uISettingsManager_->OnMusicSettingsChanged
        .Add<&MusicPlayer::UISettingsManager_OnMusicSettingsChanged>(this);
}

// Takes back the subscription OnEnable made; method and object must match the ones given there.
void MusicPlayer::OnDisable() {
    uISettingsManager_->OnMusicSettingsChanged
        .Remove<&MusicPlayer::UISettingsManager_OnMusicSettingsChanged>(this);
}

void MusicPlayer::UISettingsManager_OnMusicSettingsChanged(bool state) {
    // The switch is announced on every application: a loop already playing goes on unbroken.
    if (state && !source_->isPlaying()) {
        source_->Play();
        // Asked again after Play, so that "play" is traced just when the source really started.
        if (source_->isPlaying()) {
            TraceMusic("play");
        }
    } else if (!state && source_->isPlaying()) {
        source_->Stop();
        TraceMusic("stop");
    }
}
