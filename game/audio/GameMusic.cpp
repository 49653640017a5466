#include "game/audio/GameMusic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Envelope.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SynthBuffer.h"
#include "game/audio/Bell.h"

using engine::audio::Envelope;
using engine::audio::SoundClip;
using engine::audio::SynthBuffer;

namespace {

// A whole turn in radians.
constexpr double TAU = 2.0 * std::numbers::pi;

constexpr double BEAT = 60.0 / 96.0;  // seconds
constexpr int BEATS_A_BAR = 4;
constexpr int BARS = 4;
constexpr double LOOP = BEAT * BEATS_A_BAR * BARS;

double Frequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// A sine as a turning phasor: a few multiplications a sample instead of a sine.
class Phasor {
public:
    explicit Phasor(double frequency)
        : turnCos_(std::cos(TAU * frequency / SoundClip::SAMPLE_RATE)),
          turnSin_(std::sin(TAU * frequency / SoundClip::SAMPLE_RATE)) {}
    double Next() {
        const double out = sin_;
        const double c = cos_ * turnCos_ - sin_ * turnSin_;
        sin_ = sin_ * turnCos_ + cos_ * turnSin_;
        cos_ = c;
        return out;
    }

private:
    double cos_ = 1.0, sin_ = 0.0, turnCos_, turnSin_;
};

// A held chord: each note two slightly detuned sines and a faint octave, rising softly and
// fading over the next chord's start so that the chords blend.
class Pad {
public:
    static constexpr double RISE = 0.5;
    static constexpr double FALL = 0.9;
    static constexpr int NOTES = 3;

    Pad(const int (&notes)[NOTES], double held) : held_(held) {
        for (int i = 0; i < NOTES; ++i) {
            const double f = Frequency(notes[i]);
            voices_[i] = {Phasor(f), Phasor(f * 1.003), Phasor(2.0 * f)};
        }
    }
    double length() const { return held_ + FALL; }
    float operator()(double t) {
        const double rise = std::min(t / RISE, 1.0);
        const double fall = t > held_ ? std::max(0.0, 1.0 - (t - held_) / FALL) : 1.0;
        const double level = rise * rise * (3.0 - 2.0 * rise) * fall * fall;
        double out = 0.0;
        for (Voice& v : voices_) {
            out += v.tone.Next() + 0.7 * v.detuned.Next() + 0.12 * v.octave.Next();
        }
        return static_cast<float>(level * out);
    }

private:
    struct Voice {
        Phasor tone{0.0}, detuned{0.0}, octave{0.0};
    };
    Voice voices_[NOTES];
    double held_;
};

// A round, plucked bass note with a little second harmonic.
float Bass(double frequency, double t) {
    const double s = std::sin(TAU * frequency * t) + 0.25 * std::sin(TAU * 2.0 * frequency * t);
    return static_cast<float>(Envelope::Strike(t, 0.012, 0.4) * s);
}

struct Note {
    double beat;  // from the loop's start
    int midi;
};

// The melody keeps to C D E G A, resting on the chord tones; the last bar leads back to its start.
constexpr Note MELODY[] = {
    {0, 76},  {1, 79},   {2, 81},    {2.5, 79},  {3, 76},              // C
    {4, 69},  {4.5, 72}, {5, 76},    {6, 74},    {7, 72},              // A minor
    {8, 69},  {9, 72},   {10, 74},   {10.5, 76}, {11, 79},             // F
    {12, 81}, {13, 79},  {13.5, 76}, {14, 74},   {15, 67}, {15.5, 72}  // G
};

}  // namespace

SoundClip GameMusic::Music() {
    SynthBuffer buffer(LOOP, true);
    const double bar = BEAT * BEATS_A_BAR;
    const int chords[BARS][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[BARS] = {48, 45, 41, 43};
    for (int b = 0; b < BARS; ++b) {
        Pad pad(chords[b], bar);
        buffer.Add(b * bar, pad.length(), [&pad](double t) { return 0.05f * pad(t); });
        for (int beat : {0, 2}) {
            const double f = Frequency(roots[b]);
            buffer.Add(b * bar + beat * BEAT, 1.6, [f](double t) { return 0.32f * Bass(f, t); });
        }
    }
    for (const Note& note : MELODY) {
        const double f = Frequency(note.midi);
        buffer.Add(note.beat * BEAT, 1.6,
                   [bell = Bell(f, 0.35)](double t) mutable { return 0.3f * bell(t); });
        // A quiet echo three quarters of a beat later.
        buffer.Add((note.beat + 0.75) * BEAT, 1.2,
                   [bell = Bell(f, 0.25)](double t) mutable { return 0.1f * bell(t); });
    }
    return buffer.Finish("music", 0.5f);
}
