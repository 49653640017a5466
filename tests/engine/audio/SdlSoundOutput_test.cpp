#include "engine/audio/SdlSoundOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"

namespace {

using engine::audio::SoundClip;
using engine::audio::SoundSource;

// The real SDL_mixer path on SDL's dummy driver: no hardware, but the mixer's channels are real.
TEST(SdlSoundOutput, GivesEachSourceItsOwnVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::audio::SdlSoundOutput output;
    const SoundClip tone("tone", std::vector<float>(SoundClip::SAMPLE_RATE / 10, 0.5f));
    // Sources only serve as the keys of their voices here; more than the mixer's first eight.
    std::vector<SoundSource> sources(10);
    for (auto& source : sources) {
        output.Play(source, tone, true, 0.5f);
    }
    EXPECT_EQ(output.SoundingVoices(), 10);

    output.Play(sources[0], tone, true, 1.0f);  // restarts on the same voice
    EXPECT_EQ(output.SoundingVoices(), 10);
    output.Stop(sources[1]);
    EXPECT_EQ(output.SoundingVoices(), 9);
    output.Release(sources[2]);
    EXPECT_EQ(output.SoundingVoices(), 8);

    // A released voice serves the next new source.
    SoundSource late;
    output.Play(late, tone, true, 1.0f);
    EXPECT_EQ(output.SoundingVoices(), 9);
}

}  // namespace
