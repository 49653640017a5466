#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundOutput.h"

struct Mix_Chunk;

namespace engine::audio {

// The window's output: the default audio device through SDL_mixer, one mixer channel per sound
// source. Clips are converted to the device's format on their first play and kept; they must
// outlive the output (the clip library's clips live for the process). A play of a clip whose
// samples are still in the making does not wait for them: it starts with the next
// StartWaitingPlays(), which the window runs once its frame is shown (in a browser, where nothing
// runs beside the page, that is where the synthesis itself runs, off the frame).
class SdlSoundOutput : public SoundOutput {
public:
    // Opens the default device at 44.1 kHz, 16-bit stereo; throws std::runtime_error with SDL's
    // reason when there is none.
    SdlSoundOutput();
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    void Play(const SoundSource& source, const SoundClip& clip, bool loop, float volume) override;
    void Stop(const SoundSource& source) override;
    void Release(const SoundSource& source) override;
    void Hold(bool held) override;

    // Starts every play that waits for its clip's samples, waiting for them (or making them)
    // here; a play stopped meanwhile, or replaced by another on its source, is not started.
    void StartWaitingPlays();

    // How many voices the device is sounding now (for checks and diagnostics).
    int SoundingVoices() const;

private:
    struct Converted {
        std::vector<std::int16_t> frames;  // interleaved left, right
        Mix_Chunk* chunk = nullptr;
    };

    struct WaitingPlay {
        const SoundSource* source = nullptr;
        const SoundClip* clip = nullptr;
        bool loop = false;
        float volume = 1.0f;
    };

    Mix_Chunk* ChunkOf(const SoundClip& clip);
    int ChannelOf(const SoundSource& source);
    void PlayNow(const SoundSource& source, const SoundClip& clip, bool loop, float volume);
    void ForgetWaitingPlay(const SoundSource& source);

    std::unordered_map<const SoundClip*, Converted> chunks_;
    std::unordered_map<const SoundSource*, int> channels_;
    std::vector<int> freeChannels_;
    int allocatedChannels_ = 0;
    std::vector<WaitingPlay> waiting_;
    // What StartWaitingPlays() works through, kept so that it allocates nothing.
    std::vector<WaitingPlay> starting_;
    bool held_ = false;
};

}  // namespace engine::audio
