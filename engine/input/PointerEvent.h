#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A pointer going down or up: where (in drawable pixels, origin at the top left, y down) and
// which pointer (0 for the mouse and the first finger).
struct PointerEvent {
    glm::vec2 position{0.0f};
    int pointerId = 0;
};

}  // namespace engine
