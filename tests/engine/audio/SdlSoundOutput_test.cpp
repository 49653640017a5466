#include "engine/audio/SdlSoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <thread>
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

// Held, every voice stands where it is and none is lost; let go, they all sound again.
TEST(SdlSoundOutput, HoldsEveryVoiceAndLetsThemGoOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::audio::SdlSoundOutput output;
    const SoundClip tone("tone", std::vector<float>(SoundClip::SAMPLE_RATE / 10, 0.5f));
    std::vector<SoundSource> sources(3);
    for (auto& source : sources) {
        output.Play(source, tone, true, 0.5f);
    }
    // The mixer marks a voice held with the time since the device opened, so a hold in the
    // device's first millisecond would not count.
    SDL_Delay(2);
    output.Hold(true);
    EXPECT_EQ(Mix_Paused(-1), 3);
    EXPECT_EQ(output.SoundingVoices(), 3);
    output.Hold(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(output.SoundingVoices(), 3);
}

// Counts, from the mixer's finished stream (what the device is handed), the 16-bit samples that
// hold the value a clip at 0.5 and full volume becomes.
std::atomic<int> halfSamplesHeard{0};

void HearHalfSamples(void*, Uint8* stream, int bytes) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    int half = 0;
    for (int i = 0; i < bytes / 2; ++i) {
        half += samples[i] == 16384 ? 1 : 0;
    }
    halfSamplesHeard += half;
}

TEST(SdlSoundOutput, TheDeviceIsHandedTheClipsSamples) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::audio::SdlSoundOutput output;
    halfSamplesHeard = 0;
    Mix_SetPostMix(&HearHalfSamples, nullptr);
    const SoundClip tone("tone", std::vector<float>(SoundClip::SAMPLE_RATE / 10, 0.5f));
    SoundSource source;
    output.Play(source, tone, false, 1.0f);
    // The dummy device pulls from its own thread at the pace of real playback; a tenth of a
    // second of sound arrives well within the deadline, which only bounds a broken run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const int expected = SoundClip::SAMPLE_RATE / 10 * 2;  // every frame, on both channels
    while (halfSamplesHeard < expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_EQ(halfSamplesHeard, expected);
}

// A clip whose samples are still in the making is not waited for at its play: the play starts
// with the next StartWaitingPlays(), unless stopped, released or replaced on its source first.
TEST(SdlSoundOutput, APlayWaitingForItsSamplesStartsWithTheNextStart) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::audio::SdlSoundOutput output;
    std::promise<void> go;
    const std::shared_future<void> gone = go.get_future().share();
    // (Made at the latest after a while, so that a play that waits for it fails the checks
    // instead of hanging.)
    const SoundClip slow("slow", [gone] {
        gone.wait_for(std::chrono::seconds(3));
        return std::vector<float>(SoundClip::SAMPLE_RATE / 10, 0.5f);
    });
    const SoundClip tone("tone", std::vector<float>(SoundClip::SAMPLE_RATE / 10, 0.5f));
    std::vector<SoundSource> sources(4);
    output.Play(sources[0], tone, true, 1.0f);
    // Each waits: the first cut off what its voice played, the second is stopped, the third
    // released, the fourth replaced by a clip that is there.
    for (auto& source : sources) {
        output.Play(source, slow, true, 1.0f);
    }
    EXPECT_EQ(output.SoundingVoices(), 0);
    output.Stop(sources[1]);
    output.Release(sources[2]);
    output.Play(sources[3], tone, true, 1.0f);
    EXPECT_EQ(output.SoundingVoices(), 1);

    go.set_value();
    output.StartWaitingPlays();
    EXPECT_EQ(output.SoundingVoices(), 2);
    // Started once: the next start has nothing left to start.
    output.Stop(sources[0]);
    output.StartWaitingPlays();
    EXPECT_EQ(output.SoundingVoices(), 1);
}

// A play that waited while the game stood still starts held, as the others are.
TEST(SdlSoundOutput, APlayThatWaitedWhileHeldStartsHeld) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::audio::SdlSoundOutput output;
    std::promise<void> go;
    const std::shared_future<void> gone = go.get_future().share();
    const SoundClip slow("slow", [gone] {
        gone.wait_for(std::chrono::seconds(3));
        return std::vector<float>(SoundClip::SAMPLE_RATE / 10, 0.5f);
    });
    SoundSource source;
    output.Play(source, slow, true, 1.0f);
    SDL_Delay(2);
    output.Hold(true);
    go.set_value();
    output.StartWaitingPlays();
    EXPECT_EQ(Mix_Paused(-1), 1);
    output.Hold(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(output.SoundingVoices(), 1);
}

}  // namespace
