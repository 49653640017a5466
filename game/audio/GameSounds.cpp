/*
 * Synthesizes the game's effects and registers the functions that make them by name. A recipe
 * opens a SynthBuffer of fixed length, one-shot or looping, layers voices into it with Add at a
 * start time and for a duration, and returns the result of Finish. A voice is called with the
 * seconds since its own start. Glide, NoiseBurst, Bell and Horn carry state from sample to sample,
 * so each sounding note needs its own object, called once per sample in time order.
 */
#include "game/audio/GameSounds.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/Biquad.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/audio/WhiteNoise.h"
#include "game/audio/Bell.h"
#include "game/audio/GameMusic.h"
#include "game/audio/Horn.h"

using engine::audio::Biquad;
using engine::audio::Envelope;
using engine::audio::SoundClip;
using engine::audio::SynthBuffer;
using engine::audio::WhiteNoise;

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

float Sine(double frequency, double t) {
    return static_cast<float>(std::sin(TWO_PI * frequency * t));
}

// A two-operator FM tone: inharmonic ratios give metal, whole ratios give bells.
float Fm(double carrier, double ratio, double index, double t) {
    // The index is how far, in radians, the modulator swings the carrier's phase; at 0 a plain
    // sine remains. A carrier of 3200 Hz with ratio 1.41 has its modulator at 4512 Hz, so the side
    // tones miss the carrier's harmonics.
    return static_cast<float>(
        std::sin(TWO_PI * carrier * t + index * std::sin(TWO_PI * carrier * ratio * t)));
}

// A sine whose pitch glides exponentially from `from` to `to` over `glide` seconds; the phase is
// summed so the glide stays smooth.
class Glide {
public:
    Glide(double from, double to, double glide) : from_(from), to_(to), glide_(glide) {}
    float operator()(double t) {
        // Holds at 1 once the glide is over, so the pitch stays at `to`. From 180 to 90 Hz,
        // halfway through gives 180 * 0.5^0.5, about 127 Hz. Both pitches must be above zero for
        // the ratio and its power to make sense.
        const double x = std::min(t / glide_, 1.0);
        // Adds one sample's worth of phase per call, so a skipped or repeated call would shift the
        // pitch.
        phase_ += TWO_PI * from_ * std::pow(to_ / from_, x) / SoundClip::SAMPLE_RATE;
        return static_cast<float>(std::sin(phase_));
    }

private:
    double from_, to_, glide_;
    double phase_ = 0.0;
};

// A burst of band-passed noise with a struck envelope: grit, cracks and ticks.
class NoiseBurst {
public:
    NoiseBurst(std::uint32_t seed, Biquad::Shape shape, double frequency, double q, double decay)
        : noise_(seed), filter_(shape, frequency, q), decay_(decay) {}
    float operator()(double t) {
        // The filter remembers earlier samples, so noise is drawn and filtered on every call,
        // however quiet the envelope has become.
        return Envelope::Strike(t, 0.0005, decay_) * filter_.Process(noise_.Next());
    }

private:
    WhiteNoise noise_;
    Biquad filter_;
    double decay_;
};

// What sets one strike apart from another: the thump's glide, the crack's noise seed and band, and
// the ring's FM carrier and ratio. Hit0 and Hit1 fill it by position, so reordering the fields
// would silently change their sound.
struct HitTuning {
    double thumpFrom, thumpTo;
    std::uint32_t seed;
    double crackFrequency, crackQ;
    double ringFrequency, ringRatio;
};

SoundClip Hit(const char* name, const HitTuning& h) {
    SynthBuffer buffer(0.4, false);
    Glide thump(h.thumpFrom, h.thumpTo, 0.08);
    buffer.Add(0.0, 0.4,
               [&](double t) { return 0.9f * Envelope::Strike(t, 0.001, 0.045) * thump(t); });
    NoiseBurst crack(h.seed, Biquad::Shape::BandPass, h.crackFrequency, h.crackQ, 0.03);
    buffer.Add(0.0, 0.4, [&](double t) { return 2.2f * crack(t); });
    buffer.Add(0.002, 0.39, [&](double t) {
        // The FM index fades faster than the loudness, from 2 at the start to about 0.74 after
        // 0.03 s, so the ring starts harsh and clears towards a plain sine.
        return 0.3f * Envelope::Strike(t, 0.001, 0.07) *
               Fm(h.ringFrequency, h.ringRatio, 2.0 * std::exp(-t / 0.03), t);
    });
    return buffer.Finish(name, 0.7f);
}

}  // namespace

void GameSounds::Define() {
    using engine::audio::ClipLibrary;
    // Passes the functions without calling them, so no sound is made here. Each key equals the
    // name its recipe gives to Finish; keep the two alike when renaming.
    ClipLibrary::Define("ui", &GameSounds::Ui);
    ClipLibrary::Define("hit0", &GameSounds::Hit0);
    ClipLibrary::Define("hit1", &GameSounds::Hit1);
    ClipLibrary::Define("swing", &GameSounds::Swing);
    ClipLibrary::Define("win", &GameSounds::Win);
    ClipLibrary::Define("jeweler", &GameSounds::Jeweler);
    ClipLibrary::Define("exchange", &GameSounds::Exchange);
    ClipLibrary::Define("stoneLoot", &GameSounds::StoneLoot);
    ClipLibrary::Define("buy", &GameSounds::Buy);
    ClipLibrary::Define("loot", &GameSounds::Loot);
    ClipLibrary::Define("levelUp", &GameSounds::LevelUp);
    ClipLibrary::Define("gate", &GameSounds::Gate);
    ClipLibrary::Define("music", &GameMusic::Music);
}

SoundClip GameSounds::Ui() {
    SynthBuffer buffer(0.06, false);
    buffer.Add(0.0, 0.06, [](double t) {
        return Envelope::Strike(t, 0.0008, 0.009) * Sine(1500.0, t) +
               0.35f * Envelope::Strike(t, 0.0005, 0.004) * Sine(3100.0, t);
    });
    NoiseBurst tick(11, Biquad::Shape::HighPass, 4000.0, 0.7, 0.002);
    buffer.Add(0.0, 0.02, [&](double t) { return 0.5f * tick(t); });
    return buffer.Finish("ui", 0.45f);
}

SoundClip GameSounds::Hit0() {
    return Hit("hit0", {180.0, 90.0, 101, 2200.0, 1.5, 1870.0, 1.41});
}

SoundClip GameSounds::Hit1() {
    return Hit("hit1", {150.0, 72.0, 202, 1500.0, 1.3, 2390.0, 1.53});
}

SoundClip GameSounds::Swing() {
    constexpr double LENGTH = 0.32;
    SynthBuffer buffer(LENGTH, false);
    WhiteNoise noise(303);
    Biquad band(Biquad::Shape::BandPass, 400.0, 2.0);
    buffer.Add(0.0, LENGTH, [&](double t) {
        const float swell = Envelope::Swell(t, LENGTH, 0.4);
        // Retuned before each sample by the same swell that sets the loudness, so the band is
        // highest when the swing is loudest: 350 Hz at a swell of 0, 1850 Hz at 1. The 400 Hz
        // given at construction is therefore replaced before the first sample.
        band.Tune(350.0 + 1500.0 * swell, 2.0);
        return swell * band.Process(noise.Next());
    });
    return buffer.Finish("swing", 0.45f);
}

SoundClip GameSounds::Win() {
    // Bells and horns climb the C major arpeggio together; the top note holds over the chord.
    constexpr double LENGTH = 1.9;
    SynthBuffer buffer(LENGTH, false);
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    for (int i = 0; i < 4; ++i) {
        const double decay = i == 3 ? 0.7 : 0.3;
        // Notes start 0.12 s apart, and each duration shrinks by its start so that the voice ends
        // with the buffer: the last starts at 0.36 s and has 1.54 s left.
        buffer.Add(0.12 * i, LENGTH - 0.12 * i, Bell(notes[i], decay));
        // The horn plays an octave below the bell. At 0.16 s the first three overlap the next note
        // by 0.04 s, which keeps the climb connected. The lambda is mutable because each call
        // advances the horn it owns.
        buffer.Add(0.12 * i, LENGTH - 0.12 * i,
                   [horn = Horn(notes[i] / 2.0, i == 3 ? 1.3 : 0.16)](double t) mutable {
                       return 0.5f * horn(t);
                   });
    }
    // The final chord rings under the top note, bells over a held brass chord.
    buffer.Add(0.36, LENGTH - 0.36,
               [third = Bell(659.25, 0.6), fifth = Bell(783.99, 0.6)](double t) mutable {
                   return 0.35f * (third(t) + fifth(t));
               });
    // Starts with the fourth note, at 3 * 0.12 s. Horns of 1.3 s fall silent at 1.66 s, inside the
    // 1.9 s buffer.
    buffer.Add(0.36, LENGTH - 0.36,
               [root = Horn(261.63, 1.3), third = Horn(329.63, 1.3), fifth = Horn(392.0, 1.3)](
                   double t) mutable { return 0.18f * (root(t) + third(t) + fifth(t)); });
    return buffer.Finish("win", 0.7f);
}

SoundClip GameSounds::Jeweler() {
    // Four chimes a bar; their tails wrap round the loop so it repeats without a seam.
    SynthBuffer buffer(1.2, true);
    const double notes[] = {880.0, 1318.51, 1108.73, 1318.51};
    for (int i = 0; i < 4; ++i) {
        // Strikes 0.3 s apart fill the 1.2 s loop evenly. The last starts at 0.9 s and rings until
        // 2.1 s, so its final 0.9 s lands on the loop's beginning.
        buffer.Add(0.3 * i, 1.2, Bell(notes[i], 0.3));
        // A glassy glint on each strike, gone within half a second.
        buffer.Add(0.3 * i, 0.6, [&, i](double t) {
            return 0.15f * Envelope::Strike(t, 0.002, 0.08) * Fm(notes[i] * 2.0, 3.0, 0.6, t);
        });
    }
    return buffer.Finish("jeweler", 0.4f);
}

SoundClip GameSounds::Exchange() {
    // Twelve ticks a second, alternating in pitch like coins dropping on a pile.
    SynthBuffer buffer(0.5, true);
    // Six ticks at 1/12 s fill the half second exactly. The even count also keeps the pitches
    // alternating across the seam: the last is 2700 Hz and the first 3200 Hz.
    for (int i = 0; i < 6; ++i) {
        const double carrier = i % 2 == 0 ? 3200.0 : 2700.0;
        buffer.Add(i / 12.0, 0.12, [carrier](double t) {
            return Envelope::Strike(t, 0.0005, 0.022) * Fm(carrier, 1.41, 0.8, t);
        });
        // A new seed for each tick, 404 to 409, gives each its own grain. The lambda below refers
        // to this local, so Add must finish calling it before the pass ends.
        NoiseBurst grit(404 + static_cast<std::uint32_t>(i), Biquad::Shape::HighPass, 5000.0, 0.7,
                        0.003);
        buffer.Add(i / 12.0, 0.03, [&](double t) { return 0.4f * grit(t); });
    }
    return buffer.Finish("exchange", 0.4f);
}

SoundClip GameSounds::StoneLoot() {
    SynthBuffer buffer(0.14, false);
    Glide pop(520.0, 1040.0, 0.06);
    buffer.Add(0.0, 0.14, [&](double t) {
        const float s = pop(t);
        // The cube adds a faint third harmonic: for a sine, s + 0.2s³ equals 1.15 sin x - 0.05 sin
        // 3x.
        return Envelope::Strike(t, 0.003, 0.03) * (s + 0.2f * s * s * s);
    });
    return buffer.Finish("stoneLoot", 0.45f);
}

SoundClip GameSounds::Buy() {
    SynthBuffer buffer(0.7, false);
    buffer.Add(0.0, 0.7, [](double t) {
        // The index decays to about 0.37 by 0.08 s, so the metallic edge fades before the note
        // does. The second note follows at 0.09 s, over the first one's tail.
        return Envelope::Strike(t, 0.002, 0.18) * Fm(987.77, 3.5, 1.0 * std::exp(-t / 0.08), t);
    });
    buffer.Add(0.09, 0.61, [](double t) {
        return Envelope::Strike(t, 0.002, 0.3) * Fm(1318.51, 3.5, 1.0 * std::exp(-t / 0.1), t);
    });
    return buffer.Finish("buy", 0.6f);
}

SoundClip GameSounds::Loot() {
    SynthBuffer buffer(0.9, false);
    const double run[] = {783.99, 880.0, 1046.50, 1174.66, 1567.98};
    for (int i = 0; i < 5; ++i) {
        const double decay = i == 4 ? 0.3 : 0.15;
        // Five bells 0.06 s apart; the last enters at 0.24 s and decays half as fast, so the run
        // settles on its top note.
        buffer.Add(0.06 * i, 0.9 - 0.06 * i, Bell(run[i], decay));
    }
    // A high shimmer over the run.
    buffer.Add(0.0, 0.9, [](double t) {
        return 0.12f * Envelope::Swell(t, 0.9, 0.35) * Sine(3135.96 + 30.0 * Sine(7.0, t), t);
    });
    return buffer.Finish("loot", 0.6f);
}

SoundClip GameSounds::LevelUp() {
    // A quick rising fanfare, shorter and brighter than the win's.
    SynthBuffer buffer(0.9, false);
    const double notes[] = {659.25, 783.99, 1174.66};
    for (int i = 0; i < 3; ++i) {
        // The third bell, at 0.16 s, rings on while the two before it die away quickly.
        buffer.Add(0.08 * i, 0.9 - 0.08 * i, Bell(notes[i], i == 2 ? 0.35 : 0.12));
    }
    return buffer.Finish("levelUp", 0.6f);
}

SoundClip GameSounds::Gate() {
    // A horn call up to G over the C major chord, with a glint of bells as the bridge appears.
    constexpr double LENGTH = 1.4;
    SynthBuffer buffer(LENGTH, false);
    const double call[] = {392.0, 523.25, 659.25};
    for (int i = 0; i < 3; ++i) {
        // Each call note lasts 0.14 s but the next enters after 0.1 s, so they overlap. The slot
        // of 0.2 s is longer than the note, which is harmless because Horn returns zero past its
        // length.
        buffer.Add(0.1 * i, 0.2,
                   [horn = Horn(call[i], 0.14)](double t) mutable { return 0.6f * horn(t); });
    }
    // Enters at 0.3 s, where a fourth call note would fall, together with the chord and the first
    // glint. The horns end at 1.15 s, leaving the rest to the bells.
    buffer.Add(0.3, LENGTH - 0.3,
               [top = Horn(783.99, 0.85)](double t) mutable { return 0.6f * top(t); });
    buffer.Add(0.3, LENGTH - 0.3,
               [root = Horn(261.63, 0.85), third = Horn(329.63, 0.85)](double t) mutable {
                   return 0.25f * (root(t) + third(t));
               });
    const double glint[] = {1046.50, 1318.51, 1567.98};
    for (int i = 0; i < 3; ++i) {
        buffer.Add(0.3 + 0.06 * i, LENGTH - 0.3 - 0.06 * i,
                   [bell = Bell(glint[i], 0.25)](double t) mutable { return 0.3f * bell(t); });
    }
    return buffer.Finish("gate", 0.6f);
}
