#pragma once

#include <cmath>
#include <numbers>

namespace engine::audio {

// Loudness shapes over time for synthesis, t in seconds from a voice's start.
struct Envelope {
    // A linear rise over `attack`, then an exponential fall with time constant `decay`: the shape
    // of anything struck or plucked.
    static float Strike(double t, double attack, double decay) {
        if (t < 0.0) {
            return 0.0f;
        }
        if (t < attack) {
            return static_cast<float>(t / attack);
        }
        return static_cast<float>(std::exp(-(t - attack) / decay));
    }

    // A smooth swell that is 0 at both ends and 1 at `peak` (a fraction of `length`): a gust.
    static float Swell(double t, double length, double peak) {
        if (t <= 0.0 || t >= length) {
            return 0.0f;
        }
        const double x = t / length;
        const double half = x < peak ? x / peak * 0.5 : 0.5 + (x - peak) / (1.0 - peak) * 0.5;
        const double s = std::sin(std::numbers::pi * half);
        return static_cast<float>(s * s);
    }
};

}  // namespace engine::audio
