/*
 * Keeps the account of whether a source is playing apart from the output that makes the sound.
 * Play and Stop update the flag and start time first, then pass the call to the world's
 * SoundOutput if there is one. isPlaying reads only that account, so its answer is the same
 * without an output.
 */
#include "engine/audio/SoundSource.h"

#include <string>

#include "engine/audio/ClipField.h"
#include "engine/audio/SoundOutput.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"

namespace engine::audio {

void SoundSource::Describe(scene::FieldsOf<SoundSource>& f) {
    f.Field("clip", &SoundSource::clip_)
        .Field("loop", &SoundSource::loop_)
        .Field("volume", &SoundSource::volume_);
}

void SoundSource::CheckSceneData(scene::DataCheck& check) const {
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(volume_ >= 0.0f && volume_ <= 1.0f)) {
        check.Error("volume", "must be between 0 and 1, got " + std::to_string(volume_));
    }
}

SoundOutput* SoundSource::Output() const {
    return world().Find<SoundOutput>();
}

void SoundSource::SetClip(const SoundClip* clip) {
    if (clip == clip_) {
        return;
    }
    // Stopping before the swap keeps isPlaying from measuring the old start time against the new
    // clip's length.
    Stop();
    clip_ = clip;
}

void SoundSource::Play() {
    if (clip_ == nullptr || !isActiveAndEnabled()) {
        return;
    }
    playing_ = true;
    startedAt_ = world().time().realtimeSinceStartup();
    if (SoundOutput* output = Output()) {
        output->Play(*this, *clip_, loop_, volume_);
    }
}

void SoundSource::Stop() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    if (SoundOutput* output = Output()) {
        output->Stop(*this);
    }
}

bool SoundSource::isPlaying() const {
    if (!playing_) {
        return false;
    }
    // clip_ is set whenever playing_ is, since Play refuses a null clip.
    return loop_ || world().time().realtimeSinceStartup() - startedAt_ < clip_->length();
}

void SoundSource::OnDisable() {
    Stop();
}

void SoundSource::OnDestroy() {
    if (SoundOutput* output = Output()) {
        output->Release(*this);
    }
}

}  // namespace engine::audio
