#pragma once

#include <cmath>
#include <numbers>

#include "engine/audio/SoundClip.h"

// A struck bell, the voice of the chimes, jingles and the music's melody: a few partials whose
// higher members die away sooner. Each partial turns a phasor and shrinks its loudness by a fixed
// factor per sample, so a long ring costs a few multiplications a sample instead of a sine and an
// exponential per partial.
class Bell {
public:
    Bell(double frequency, double decay) {
        constexpr double RATIO[PARTIALS] = {1.0, 2.0, 3.0, 4.2};
        constexpr double LEVEL[PARTIALS] = {1.0, 0.45, 0.2, 0.08};
        constexpr double DECAY[PARTIALS] = {1.0, 0.5, 0.3, 0.2};
        constexpr double ATTACK[PARTIALS] = {0.003, 0.002, 0.001, 0.001};
        constexpr double RATE = engine::audio::SoundClip::SAMPLE_RATE;
        for (int k = 0; k < PARTIALS; ++k) {
            const double w = 2.0 * std::numbers::pi * frequency * RATIO[k] / RATE;
            Partial& p = partials_[k];
            p.turnCos = std::cos(w);
            p.turnSin = std::sin(w);
            p.level = LEVEL[k];
            p.fall = std::exp(-1.0 / (decay * DECAY[k] * RATE));
            p.attackSamples = ATTACK[k] * RATE;
        }
    }
    float operator()(double) {
        double out = 0.0;
        for (Partial& p : partials_) {
            const double rise = p.age < p.attackSamples ? p.age / p.attackSamples : 1.0;
            out += p.level * rise * p.loudness * p.sin;
            const double c = p.cos * p.turnCos - p.sin * p.turnSin;
            p.sin = p.sin * p.turnCos + p.cos * p.turnSin;
            p.cos = c;
            if (p.age >= p.attackSamples) {
                p.loudness *= p.fall;
            }
            p.age += 1.0;
        }
        return static_cast<float>(out);
    }

private:
    static constexpr int PARTIALS = 4;
    struct Partial {
        double cos = 1.0, sin = 0.0, turnCos = 1.0, turnSin = 0.0;
        double level = 0.0, loudness = 1.0, fall = 1.0;
        double attackSamples = 1.0, age = 0.0;
    };
    Partial partials_[PARTIALS];
};
