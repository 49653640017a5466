#pragma once

namespace engine::audio {

class SoundClip;

// Measurements of a clip for checking synthesised sounds: how loud it is and whether it can loop
// without a click.
struct ClipLevels {
    float peak = 0.0f;  // largest absolute sample; 1 is full scale
    float rms = 0.0f;   // root mean square over the whole clip
    // The jump from the last sample back to the first, and the largest jump between neighbouring
    // samples inside the clip: a loop is seamless when the first is no larger than the second.
    float seamStep = 0.0f;
    float largestStep = 0.0f;
    bool finite = true;  // no NaN or infinity anywhere

    static ClipLevels Of(const SoundClip& clip);
    // Level in decibels relative to full scale (-inf for silence).
    static float Decibels(float level);
};

}  // namespace engine::audio
