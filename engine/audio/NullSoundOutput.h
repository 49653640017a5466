#pragma once

#include "engine/audio/SoundOutput.h"

namespace engine::audio {

// The output of the headless runner and the tests: plays nothing and needs no device, so the same
// game code runs without sound hardware.
class NullSoundOutput : public SoundOutput {
public:
    void Play(const SoundSource&, const SoundClip&, bool, float) override {}
    void Stop(const SoundSource&) override {}
    void Release(const SoundSource&) override {}
    void Hold(bool) override {}
};

}  // namespace engine::audio
