#pragma once

namespace engine::audio {
class SoundClip;
}

// The game's music, made in code like its effects: one gentle loop that plays for as long as the
// game runs (MusicPlayer), defined in the clip library as "music" by GameSounds::Define.
class GameMusic {
public:
    // Ten seconds at 96 beats a minute, four bars of C, A minor, F and G: soft pads, a round bass
    // on the first and third beats, and a bell melody on the C major pentatonic scale with a quiet
    // echo. Every tail wraps round the loop's end, so it repeats without a seam.
    static engine::audio::SoundClip Music();
};
