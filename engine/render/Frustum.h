#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The six planes of a camera's view, from its view-projection matrix, for culling by bounds.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // Whether a sphere meets the view (conservatively: near the corners it may say yes).
    bool SphereInView(const glm::vec3& centre, float radius) const;

private:
    // Each (normal, distance) with the inside positive.
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
