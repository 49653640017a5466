/*
 * Plays sound sources through SDL_mixer, tying each source to a mixer channel from its first
 * started play until Release. Play either starts at once or, when the clip has no chunk yet and
 * its samples are not made, queues the request for StartWaitingPlays; both ways end in PlayNow,
 * which fetches the converted chunk and then the channel. A source has at most one queued play,
 * because Play, Stop and Release each drop the earlier one first. Sources and clips are keyed by
 * address, so a source must be released before it dies.
 */
#include "engine/audio/SdlSoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/DeviceLibraryMessages.h"
#include "engine/audio/SoundClip.h"

namespace engine::audio {
namespace {

constexpr int CHANNELS = 2;
constexpr int CHUNK_FRAMES = 1024;

}  // namespace

SdlSoundOutput::SdlSoundOutput() {
    QuietDeviceLibraryMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    }
    // No format changes allowed: SDL converts for the device, so every chunk is built in one
    // known format.
    if (Mix_OpenAudioDevice(SoundClip::SAMPLE_RATE, AUDIO_S16SYS, CHANNELS, CHUNK_FRAMES, nullptr,
                            0) != 0) {
        // Copied before the subsystem is shut down, since later SDL calls may overwrite the shared
        // error text.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the audio device: " + reason);
    }
    // An argument of -1 only asks for the current channel count. Pushing the numbers downwards
    // leaves channel 0 at the back, where ChannelOf takes from.
    allocatedChannels_ = Mix_AllocateChannels(-1);
    for (int c = allocatedChannels_; c-- > 0;) {
        freeChannels_.push_back(c);
    }
}

SdlSoundOutput::~SdlSoundOutput() {
    // Channels are halted before their chunks are freed, and the frames outlive both because
    // chunks_ is destroyed after this body.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_) {
        Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSoundOutput::ChunkOf(const SoundClip& clip) {
    // Later plays reuse the entry, even one whose chunk came out null, so a failed conversion is
    // not tried again.
    auto [it, added] = chunks_.try_emplace(&clip);
    Converted& converted = it->second;
    if (added) {
        converted.frames.reserve(clip.samples().size() * CHANNELS);
        // Each mono sample is written twice, left and right: 0.5 becomes 16383.5, rounded to
        // 16384, and anything beyond full scale is clamped to 32767 either way.
        for (float s : clip.samples()) {
            const auto v =
                static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            converted.frames.push_back(v);
            converted.frames.push_back(v);
        }
        // The chunk borrows the frames; they stay in place because the vector is never resized.
        converted.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.frames.data()),
                              static_cast<Uint32>(converted.frames.size() * sizeof(std::int16_t)));
    }
    return converted.chunk;
}

int SdlSoundOutput::ChannelOf(const SoundSource& source) {
    auto it = channels_.find(&source);
    if (it != channels_.end()) {
        return it->second;
    }
    if (freeChannels_.empty()) {
        // Grows to 8 channels at least, then doubles: from 8 to 16 the new numbers 15 down to 8
        // are pushed, so 8 is handed out next.
        const int grown = std::max(8, allocatedChannels_ * 2);
        Mix_AllocateChannels(grown);
        for (int c = grown; c-- > allocatedChannels_;) {
            freeChannels_.push_back(c);
        }
        allocatedChannels_ = grown;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    channels_.emplace(&source, channel);
    return channel;
}

void SdlSoundOutput::Play(const SoundSource& source, const SoundClip& clip, bool loop,
                          float volume) {
    ForgetWaitingPlay(source);
    // A clip with a chunk has been read already, so only an unconverted one needs asking.
    if (!chunks_.contains(&clip) && !clip.made()) {
        // What the voice played is cut off now, as by any play.
        Stop(source);
        waiting_.push_back({&source, &clip, loop, volume});
        return;
    }
    PlayNow(source, clip, loop, volume);
}

void SdlSoundOutput::StartWaitingPlays() {
    // Swapping empties the queue before any play starts and lets both vectors keep their capacity.
    starting_.swap(waiting_);
    for (const WaitingPlay& play : starting_) {
        PlayNow(*play.source, *play.clip, play.loop, play.volume);
        // A play asked for before the game stood still stands still with the rest.
        if (held_) {
            Mix_Pause(ChannelOf(*play.source));
        }
    }
    starting_.clear();
}

void SdlSoundOutput::ForgetWaitingPlay(const SoundSource& source) {
    std::erase_if(waiting_, [&](const WaitingPlay& play) { return play.source == &source; });
}

void SdlSoundOutput::PlayNow(const SoundSource& source, const SoundClip& clip, bool loop,
                             float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr || clip.samples().empty()) {
        return;
    }
    const int channel = ChannelOf(source);
    Mix_HaltChannel(channel);
    // Volume maps onto the mixer's 0 to 128 scale, so 0.5 gives 64.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlSoundOutput::Stop(const SoundSource& source) {
    ForgetWaitingPlay(source);
    auto it = channels_.find(&source);
    if (it != channels_.end()) {
        // The channel stays reserved for the source; only Release gives it back.
        Mix_HaltChannel(it->second);
    }
}

void SdlSoundOutput::Release(const SoundSource& source) {
    ForgetWaitingPlay(source);
    auto it = channels_.find(&source);
    if (it == channels_.end()) {
        return;
    }
    Mix_HaltChannel(it->second);
    freeChannels_.push_back(it->second);
    channels_.erase(it);
}

void SdlSoundOutput::Hold(bool held) {
    // Remembered because pausing affects only channels playing now, while queued plays start
    // later.
    held_ = held;
    if (held) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int SdlSoundOutput::SoundingVoices() const {
    return Mix_Playing(-1);
}

}  // namespace engine::audio
