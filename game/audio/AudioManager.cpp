/*
 * Turns a request for an effect into a running sound source. PlayAudio picks a clip by type and
 * hands it to an idle source of the shared pool, while the jeweler and exchange sounds go to their
 * own sources, which StopAudio can end. Starting depends on canPlay_, which begins false and
 * follows the settings manager's event between OnEnable and OnDisable. Stopping ignores that flag.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/ClipField.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/JsonText.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/DataCheck.h"
#include "game/ui/UISettingsManager.h"

namespace {

// Only what is actually heard goes to the trace, so a source that did not start (no clip on it)
// writes nothing.
void TraceSound(AudioType at, const char* action) {
    // Leaves before any text is built, so a disabled trace costs one check per sound.
    if (!engine::Trace::Enabled()) {
        return;
    }
    engine::JsonText body;
    body.BeginObject().Key("type").String(engine::EnumName(at)).Key("action").String(action);
    engine::Trace::Emit("sound", body.EndObject());
}

}  // namespace

// The jeweler and exchange sounds have a source here but no clip field: PlayDedicated sets no
// clip, so their sources must already carry one.
void AudioManager::Describe(engine::scene::FieldsOf<AudioManager>& f) {
    using A = AudioManager;
    f.Field("audioSources_Normal", &A::audioSources_Normal_)
        .Field("audioSource_Jeweler", &A::audioSource_Jeweler_)
        .Field("audioSource_Exchange", &A::audioSource_Exchange_)
        .Field("ui", &A::ui_)
        .Field("hit0", &A::hit0_)
        .Field("hit1", &A::hit1_)
        .Field("swing", &A::swing_)
        .Field("win", &A::win_)
        .Field("stoneLoot", &A::stoneLoot_)
        .Field("buy", &A::buy_)
        .Field("loot", &A::loot_)
        .Field("levelUp", &A::levelUp_)
        .Field("gate", &A::gate_)
        .Receive("uISettingsManager", &A::uISettingsManager_);
}

void AudioManager::OnEnable() {
    // The pointer is used unchecked, so uISettingsManager must have been received before the
    // component is enabled. OnDisable has to name the same method and object to undo this.
    uISettingsManager_->OnSFXSettingsChanged
        .Add<&AudioManager::UISettingsManager_OnSFXSettingsChanged>(this);
}

void AudioManager::OnDisable() {
    uISettingsManager_->OnSFXSettingsChanged
        .Remove<&AudioManager::UISettingsManager_OnSFXSettingsChanged>(this);
}

void AudioManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // GetFreeAS falls back on element 0, which does not exist in an empty pool.
    if (audioSources_Normal_.empty()) {
        check.Error("audioSources_Normal",
                    "needs at least one sound source (when all are busy, the first is reused)");
    }
    // Without them the transfer sounds would have nowhere to play.
    if (audioSource_Jeweler_ == nullptr) {
        check.Error("audioSource_Jeweler", "must name the sound source of the jeweler delivery");
    }
    if (audioSource_Exchange_ == nullptr) {
        check.Error("audioSource_Exchange", "must name the sound source of the exchange counting");
    }
}

void AudioManager::UISettingsManager_OnSFXSettingsChanged(bool state) {
    // Gates new starts only; this handler leaves a source that is already playing alone.
    canPlay_ = state;
}

void AudioManager::PlayAudio(AudioType at) {
    if (!canPlay_) {
        return;
    }
    switch (at) {
        case AudioType::UI:
            PlayNormalClip(ui_, at);
            break;
        case AudioType::Hit:
            // The hit method draws the variant and goes straight to PlayNormalClip. Calling
            // PlayAudio(Hit) from there would recurse without end.
            PlayAudio_HIT();
            break;
        case AudioType::Swing:
            PlayNormalClip(swing_, at);
            break;
        case AudioType::Win:
            PlayNormalClip(win_, at);
            break;
        case AudioType::Jeweler:
            PlayDedicated(*audioSource_Jeweler_, at);
            break;
        case AudioType::Exchange:
            PlayDedicated(*audioSource_Exchange_, at);
            break;
        case AudioType::StoneLoot:
            PlayNormalClip(stoneLoot_, at);
            break;
        case AudioType::Buy:
            PlayNormalClip(buy_, at);
            break;
        case AudioType::Loot:
            PlayNormalClip(loot_, at);
            break;
        case AudioType::LevelUp:
            PlayNormalClip(levelUp_, at);
            break;
        case AudioType::Gate:
            PlayNormalClip(gate_, at);
            break;
    }
}

void AudioManager::StopAudio(AudioType at) {
    engine::audio::SoundSource* source = nullptr;
    if (at == AudioType::Exchange) {
        source = audioSource_Exchange_;
    } else if (at == AudioType::Jeweler) {
        source = audioSource_Jeweler_;
    } else {
        return;
    }
    // Read before Stop, because afterwards the source can no longer tell whether there was
    // anything to cut off.
    const bool wasHeard = source->isPlaying();
    source->Stop();
    if (wasHeard) {
        TraceSound(at, "stop");
    }
}

void AudioManager::PlayAudio_UI() {
    PlayAudio(AudioType::UI);
}

void AudioManager::PlayAudio_HIT() {
    // Checked here too, since buttons and events can call this method without passing through
    // PlayAudio.
    if (!canPlay_) {
        return;
    }
    // Range's upper end is excluded: this draws 0 or 1.
    const auto variant = engine::Random::Range(0, 2);
    PlayNormalClip(variant == 0 ? hit0_ : hit1_, AudioType::Hit);
}

engine::audio::SoundSource* AudioManager::GetFreeAS() const {
    // Takes the first idle source in list order. With three sources of which only the first is
    // busy, the second is returned; with all three busy, the first is given the new clip.
    for (engine::audio::SoundSource* source : audioSources_Normal_) {
        if (!source->isPlaying()) {
            return source;
        }
    }
    return audioSources_Normal_[0];
}

void AudioManager::PlayNormalClip(const engine::audio::SoundClip* ac, AudioType at) {
    engine::audio::SoundSource* source = GetFreeAS();
    source->SetClip(ac);
    source->Play();
    // Asking the source after Play, rather than assuming success, keeps a start that failed out of
    // the trace.
    if (source->isPlaying()) {
        TraceSound(at, "play");
    }
}

void AudioManager::PlayDedicated(engine::audio::SoundSource& source, AudioType at) {
    source.Play();
    if (source.isPlaying()) {
        TraceSound(at, "play");
    }
}
