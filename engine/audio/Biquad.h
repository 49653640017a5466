#pragma once

namespace engine::audio {

// A second-order filter (the usual audio cookbook forms) for shaping noise and tones while a
// clip is made. Retuning keeps the filter's memory, so a sweeping filter does not click.
class Biquad {
public:
    enum class Shape { LowPass, HighPass, BandPass };

    Biquad(Shape shape, double frequency, double q);

    // Moves the corner (or centre) frequency and the resonance.
    void Tune(double frequency, double q);
    float Process(float x);

private:
    Shape shape_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine::audio
