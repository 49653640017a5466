#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

// An axis-aligned rectangle: on the screen in drawable pixels (origin at the top left, y down),
// or in a layout's own units.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so adjacent buttons never leave a gap between them.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace engine::ui
