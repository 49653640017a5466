#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

// A clip being made: voices are mixed into a buffer of fixed length, then the whole is scaled
// to a chosen peak. In a looping buffer, whatever a voice plays past the end wraps round to the
// beginning, so the clip repeats without a seam.
class SynthBuffer {
public:
    SynthBuffer(double seconds, bool loops);

    // Mixes in `voice(t)`, called in order for t = 0, 1/rate, ... seconds since the voice starts,
    // from `start` seconds into the buffer for `duration` seconds. A voice may keep state (a
    // phase, a filter) between calls.
    template <class Voice>
    void Add(double start, double duration, Voice&& voice) {
        const auto first = static_cast<std::ptrdiff_t>(std::lround(start * SoundClip::SAMPLE_RATE));
        const auto count =
            static_cast<std::ptrdiff_t>(std::lround(duration * SoundClip::SAMPLE_RATE));
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            const std::ptrdiff_t at = first + i;
            const double t = static_cast<double>(i) / SoundClip::SAMPLE_RATE;
            const float v = voice(t);
            if (std::size_t slot; Slot(at, slot)) {
                samples_[slot] += v;
            }
        }
    }

    // Fades the ends of a one-shot clip so it starts and stops without a click, scales the mix so
    // that its largest sample is `peak` (below 1: no clipping), and hands it over.
    SoundClip Finish(std::string name, float peak);

private:
    bool Slot(std::ptrdiff_t at, std::size_t& slot) const;

    std::vector<float> samples_;
    bool loops_;
};

}  // namespace engine::audio
