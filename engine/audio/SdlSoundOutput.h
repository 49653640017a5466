#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/SoundOutput.h"

struct Mix_Chunk;

namespace engine::audio {

// The window's output: the default audio device through SDL_mixer, one mixer channel per sound
// source. Clips are converted to the device's format on their first play and kept; they must
// outlive the output (the clip library's clips live for the process).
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

    // How many voices the device is sounding now (for checks and diagnostics).
    int SoundingVoices() const;

private:
    struct Converted {
        std::vector<std::int16_t> frames;  // interleaved left, right
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkOf(const SoundClip& clip);
    int ChannelOf(const SoundSource& source);

    std::unordered_map<const SoundClip*, Converted> chunks_;
    std::unordered_map<const SoundSource*, int> channels_;
    std::vector<int> freeChannels_;
    int allocatedChannels_ = 0;
};

}  // namespace engine::audio
