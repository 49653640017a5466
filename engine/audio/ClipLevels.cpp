/*
 * Measures a clip in one pass over its samples, and converts a level to decibels.
 */
#include "engine/audio/ClipLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

ClipLevels ClipLevels::Of(const SoundClip& clip) {
    ClipLevels levels;
    const auto& s = clip.samples();
    if (s.empty()) {
        // An empty clip keeps the defaults; going on would divide by zero.
        return levels;
    }
    double sumSquares = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // std::max keeps the old peak when a sample is NaN, so the peak alone would not reveal it.
        levels.finite = levels.finite && std::isfinite(s[i]);
        levels.peak = std::max(levels.peak, std::abs(s[i]));
        sumSquares += static_cast<double>(s[i]) * s[i];
        if (i > 0) {
            levels.largestStep = std::max(levels.largestStep, std::abs(s[i] - s[i - 1]));
        }
    }
    levels.rms = static_cast<float>(std::sqrt(sumSquares / static_cast<double>(s.size())));
    levels.seamStep = std::abs(s.front() - s.back());
    return levels;
}

float ClipLevels::Decibels(float level) {
    // For example, 0.5 gives about -6 dB.
    return level > 0.0f ? 20.0f * std::log10(level) : -std::numeric_limits<float>::infinity();
}

}  // namespace engine::audio
