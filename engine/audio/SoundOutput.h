#pragma once

namespace engine::audio {

class SoundClip;
class SoundSource;

// Where sound sources send what they play: a device, or nothing at all. Each source has at most
// one voice; the output only makes sound, while whether a source is playing is the source's own
// account, kept on the world's real time.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Starts `clip` from its beginning on the source's voice, cutting off what the voice played.
    virtual void Play(const SoundSource& source, const SoundClip& clip, bool loop,
                      float volume) = 0;
    // Silences the source's voice; a silent voice is left alone.
    virtual void Stop(const SoundSource& source) = 0;
    // The source is going away: its voice is silenced and may serve another source.
    virtual void Release(const SoundSource& source) = 0;
    // Holds every voice where it is (the game stands still: its window lost focus) or lets them
    // all go on from there, the music's loop included.
    virtual void Hold(bool held) = 0;
};

}  // namespace engine::audio
