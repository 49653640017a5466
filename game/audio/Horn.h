#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/SoundClip.h"

// A soft brass note for the fanfares: harmonics falling as 1/k whose brightness opens with the
// attack and settles, a vibrato that grows in, and a rounded end at `length` seconds, silent
// after it. Built on phasors like Bell, so a chord of them stays cheap.
class Horn {
public:
    Horn(double frequency, double length) : length_(length) {
        const double w = 2.0 * std::numbers::pi * frequency / engine::audio::SoundClip::SAMPLE_RATE;
        turnCos_ = std::cos(w);
        turnSin_ = std::sin(w);
    }
    float operator()(double t) {
        constexpr double ATTACK = 0.03;
        constexpr double RELEASE = 0.14;
        if (t >= length_) {
            return 0.0f;
        }
        // The fundamental as a phasor, bent a little by the vibrato (about 7 cents at its widest).
        const double bend =
            0.004 * std::sin(2.0 * std::numbers::pi * 5.5 * t) * std::min(t / 0.3, 1.0);
        const double c = cos_ * turnCos_ - sin_ * (turnSin_ * (1.0 + bend));
        sin_ = sin_ * turnCos_ + cos_ * (turnSin_ * (1.0 + bend));
        cos_ = c;
        const double norm = 1.0 / std::sqrt(cos_ * cos_ + sin_ * sin_);
        cos_ *= norm;
        sin_ *= norm;
        // Brighter on the blow, mellower as the note holds.
        const double open =
            t < ATTACK ? 0.3 + 0.35 * t / ATTACK : 0.45 + 0.2 * std::exp(-(t - ATTACK) / 0.15);
        // sin(k x) by the recurrence on the phasor's angle.
        double out = 0.0;
        double weight = 1.0;
        double sk = sin_;
        double ck = cos_;
        for (int k = 1; k <= HARMONICS; ++k) {
            out += weight / k * sk;
            weight *= open;
            const double nc = ck * cos_ - sk * sin_;
            sk = sk * cos_ + ck * sin_;
            ck = nc;
        }
        // A note shorter than its attack and release takes the lower of the two.
        double level = std::min(t / ATTACK, 1.0);
        if (t > length_ - RELEASE) {
            const double x = (length_ - t) / RELEASE;
            level = std::min(level, 0.5 - 0.5 * std::cos(std::numbers::pi * x));
        }
        return static_cast<float>(level * out);
    }

private:
    static constexpr int HARMONICS = 8;
    double length_;
    double cos_ = 1.0, sin_ = 0.0, turnCos_ = 1.0, turnSin_ = 0.0;
};
