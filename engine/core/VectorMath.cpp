/*
 * Blends directions and rotations, and eases numbers and angles towards a target. The blends clamp
 * t to 0 to 1 and keep no state. The damping functions carry their speed in the caller's velocity,
 * which must be kept between steps for smooth motion.
 */
#include "engine/core/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

glm::vec3 SlerpVectors(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A vector this short has no usable direction, so the blend is linear.
    if (la < 1e-6f || lb < 1e-6f) {
        return a + (b - a) * t;
    }
    const glm::vec3 da = a / la;
    const glm::vec3 db = b / lb;
    const float cosine = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float length = la + (lb - la) * t;
    // The general formula divides by the sine of the angle, which vanishes here and again near 180
    // degrees.
    if (angle < 1e-5f) {
        return glm::normalize(da + (db - da) * t) * length;
    }
    glm::vec3 direction;
    if (std::abs(angle - 3.14159265f) < 1e-4f) {
        // Opposite directions: turn about any axis perpendicular to a.
        glm::vec3 axis = glm::cross(da, glm::vec3(0, 1, 0));
        // A vector along y has no cross product with y, so x supplies the axis.
        if (glm::length(axis) < 1e-4f) {
            axis = glm::cross(da, glm::vec3(1, 0, 0));
        }
        direction = glm::angleAxis(angle * t, glm::normalize(axis)) * da;
    } else {
        const float s = std::sin(angle);
        direction = (std::sin((1.0f - t) * angle) / s) * da + (std::sin(t * angle) / s) * db;
    }
    return direction * length;
}

glm::quat NlerpRotations(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Passing the target would overshoot: stop there.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // Bring the target within 180 degrees of the current angle, so the turn goes the short way.
    float delta = std::fmod(target - current, 360.0f);
    // From 350 to 10 the difference -340 becomes 20, so damping aims at 370; the result is not
    // wrapped.
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return SmoothDamp(current, current + delta, velocity, smoothTime, dt);
}

}  // namespace engine
