#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// p + (q - p) * t, unclamped.
inline float Lerp(float p, float q, float t) {
    return p + (q - p) * t;
}
// Where v lies from a to b, clamped to [0, 1]; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    const float t = (v - a) / (b - a);
    // At or below 0 gives +0, never the -0 that (v - a) / (b - a) gives when b < a.
    return t <= 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// Turns the direction of a towards that of b by the fraction t of the angle between them while
// the length moves linearly from |a| to |b|; t is clamped to [0, 1].
glm::vec3 SlerpVectors(const glm::vec3& a, const glm::vec3& b, float t);

// The normalised linear blend of two rotations (taking the shorter way round); t in [0, 1].
glm::quat NlerpRotations(const glm::quat& a, const glm::quat& b, float t);

// The critically damped spring applied to an angle in degrees: moves `current` towards `target`
// the shortest way round with smoothing time `smoothTime` (at least 0.0001 s), keeping its angular
// velocity in `velocity` from call to call; never passes the target.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

// The same on a plain value (no wrapping).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine
