#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// Where a ray or a sweep first met a solid collider: the point of contact, the surface normal
// there (facing the caster), the distance travelled and the collider hit.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine
