/*
 * Filters one sample at a time with five coefficients and the last two inputs and outputs. Tune
 * computes the coefficients and leaves that history alone, while Process reads them and moves the
 * history on. Samples must therefore be fed in order, and each stream needs its own filter.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

Biquad::Biquad(Shape shape, double frequency, double q) : shape_(shape) {
    Tune(frequency, q);
}

void Biquad::Tune(double frequency, double q) {
    // Kept below Nyquist so that a sweep overshooting it cannot make the filter unstable.
    const double f = std::clamp(frequency, 10.0, 0.45 * SoundClip::SAMPLE_RATE);
    const double w = 2.0 * std::numbers::pi * f / SoundClip::SAMPLE_RATE;
    // q divides here, so it must not be zero; a larger q gives a sharper resonance.
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    switch (shape_) {
        case Shape::LowPass:
            b0_ = (1.0 - c) / 2.0;
            b1_ = 1.0 - c;
            b2_ = (1.0 - c) / 2.0;
            break;
        case Shape::HighPass:
            b0_ = (1.0 + c) / 2.0;
            b1_ = -(1.0 + c);
            b2_ = (1.0 + c) / 2.0;
            break;
        case Shape::BandPass:
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    // Dividing by a0 up front spares Process a division per sample.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values move first, or x1_ and y1_ would be overwritten before they were copied.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

}  // namespace engine::audio
