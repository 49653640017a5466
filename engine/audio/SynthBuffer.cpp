/*
 * Places voice samples in a fixed-length buffer and turns the finished mix into a SoundClip. Add
 * asks Slot where each sample lands, wrapped in a loop or dropped outside a one-shot. Finish then
 * fades a one-shot, scales the mix and moves the samples out, so it must be the last call on a
 * buffer.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cassert>
#include <numbers>

namespace engine::audio {
namespace {

// A one-shot rises over a millisecond (attacks stay sharp) and falls over the last fifth of its
// length, at most this long, so a tail cut by the clip's end dies away instead of clicking.
constexpr double FADE_IN_SECONDS = 0.001;
constexpr double LONGEST_FADE_OUT_SECONDS = 0.12;

}  // namespace

SynthBuffer::SynthBuffer(double seconds, bool loops)
    : samples_(static_cast<std::size_t>(std::lround(seconds * SoundClip::SAMPLE_RATE)), 0.0f),
      loops_(loops) {
    // Slot takes remainders by the size, so a length that rounds to zero samples is refused.
    assert(!samples_.empty());
}

bool SynthBuffer::Slot(std::ptrdiff_t at, std::size_t& slot) const {
    const auto size = static_cast<std::ptrdiff_t>(samples_.size());
    if (loops_) {
        // The remainder of a negative number is negative, hence the added size: with size 100, -1
        // becomes 99 and 250 becomes 50.
        slot = static_cast<std::size_t>(((at % size) + size) % size);
        return true;
    }
    if (at < 0 || at >= size) {
        return false;
    }
    slot = static_cast<std::size_t>(at);
    return true;
}

SoundClip SynthBuffer::Finish(std::string name, float peak) {
    if (!loops_) {
        const auto rate = static_cast<double>(SoundClip::SAMPLE_RATE);
        const std::size_t size = samples_.size();
        const std::size_t fadeIn =
            std::min(size / 2, static_cast<std::size_t>(FADE_IN_SECONDS * rate));
        // A 0.1 second clip has 4410 samples and fades over the last 882; a one second clip meets
        // the time limit instead.
        const std::size_t fadeOut =
            std::min(size / 5, static_cast<std::size_t>(LONGEST_FADE_OUT_SECONDS * rate));
        for (std::size_t i = 0; i < fadeIn; ++i) {
            samples_[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        }
        for (std::size_t i = 0; i < fadeOut; ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(fadeOut);
            // Runs backwards from the end: the last sample is multiplied by 0, the middle of the
            // fade by 0.5.
            samples_[size - 1 - i] *=
                static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
        }
    }
    float largest = 0.0f;
    for (float s : samples_) {
        largest = std::max(largest, std::abs(s));
    }
    // A silent mix stays silent; dividing by its zero peak would fill it with NaN.
    if (largest > 0.0f) {
        const float gain = peak / largest;
        for (float& s : samples_) {
            s *= gain;
        }
    }
    return SoundClip(std::move(name), std::move(samples_));
}

}  // namespace engine::audio
