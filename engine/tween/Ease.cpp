/*
 * Turns a tween's progress into the eased share of its way, with pure functions that keep no state
 * between calls. Evaluate is the way in: it answers both ends itself and leaves the values between
 * them to Curve, which picks the formula for the ease. The longer formulas sit in helpers, and the
 * two-sided curves join at t = 0.5, where both halves give 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The overshoot of the back curves: about 10% past the end at their peak.
constexpr float BACK = 1.70158f;
// The in-out form halves the height of each side, so it takes a larger constant to keep the
// overshoot near 10%.
constexpr float BACK_IN_OUT = BACK * 1.525f;

// The in-out form of a power curve: the in curve on the first half, its mirror on the second.
float InOutPower(float t, int power) {
    // With power 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
    if (t < 0.5f) {
        return 0.5f * std::pow(2.0f * t, static_cast<float>(power));
    }
    return 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, static_cast<float>(power));
}

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the one before, meeting the end at t = 1.
    constexpr float n = 7.5625f;
    // n is d squared, so n * t * t equals (d * t)^2 and the arcs meet at height 1: at t = 1/d the
    // first gives 1 and the second 0.5^2 + 0.75 = 1.
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        // From here t is measured from the lowest point of the arc, where the share dips to 0.75.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// At t = 1 the sine is -1 and the result 1, but at t = 0 the formula leaves about -0.0005, which
// Evaluate replaces with 0.
float InElastic(float t) {
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * PI / 3.0f));
}

// Equals 1 - InElastic(1 - t), so here it is the far end that is missed by about 0.0005.
float OutElastic(float t) {
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
}

float InOutElastic(float t) {
    // Both halves share this wave; it is -1 at t = 0.5, which makes each of them 0.5 there.
    const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * PI / 4.5f));
    if (t < 0.5f) {
        return -0.5f * std::exp2(20.0f * t - 10.0f) * wave;
    }
    return 0.5f * std::exp2(-20.0f * t + 10.0f) * wave + 1.0f;
}

float Curve(Ease ease, float t) {
    // What is left of the progress: an out curve is the in curve of u, taken from 1.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(PI * t));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - u * u * u * u;
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - u * u * u * u * u;
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
        case Ease::InCirc:
            // Needs t within [0, 1]: beyond 1 the root would be of a negative number and give NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (1.0f + std::sqrt(1.0f - 4.0f * u * u));
        case Ease::InBack:
            // The bracket stays negative until t is about 0.63, so the value first moves
            // backwards; at t = 0.5 it is about -0.088.
            return t * t * ((BACK + 1.0f) * t - BACK);
        case Ease::OutBack:
            return 1.0f - u * u * ((BACK + 1.0f) * u - BACK);
        case Ease::InOutBack: {
            // a runs from 0 to 1 over the first half, b from 1 to 0 over the second.
            const float a = 2.0f * t;
            const float b = 2.0f * u;
            return t < 0.5f ? 0.5f * a * a * ((BACK_IN_OUT + 1.0f) * a - BACK_IN_OUT)
                            : 1.0f - 0.5f * b * b * ((BACK_IN_OUT + 1.0f) * b - BACK_IN_OUT);
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return 1.0f - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height: t = 0.25 gives 0.5 *
            // (1 - OutBounce(0.5)), about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value that is none of the named eases, which then acts as Linear.
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The exponential and elastic formulas only approach their ends, and float rounding leaves the
    // others a hair off; a tween must land exactly on its values.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Curve(ease, t);
}

}  // namespace engine::tween
