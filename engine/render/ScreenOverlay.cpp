#include "engine/render/ScreenOverlay.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

glm::vec2 OnCircle(glm::vec2 centre, float radius, int i, int segments) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
}

}  // namespace

void ScreenOverlay::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    vertices_.push_back({a, color});
    vertices_.push_back({b, color});
    vertices_.push_back({c, color});
}

void ScreenOverlay::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    AddTriangle(min, {max.x, min.y}, max, color);
    AddTriangle(min, max, {min.x, max.y}, color);
}

void ScreenOverlay::AddCircle(glm::vec2 centre, float radius, glm::vec4 color, int segments) {
    for (int i = 0; i < segments; ++i) {
        AddTriangle(centre, OnCircle(centre, radius, i, segments),
                    OnCircle(centre, radius, i + 1, segments), color);
    }
}

void ScreenOverlay::AddRing(glm::vec2 centre, float innerRadius, float outerRadius, glm::vec4 color,
                            int segments) {
    for (int i = 0; i < segments; ++i) {
        const glm::vec2 i0 = OnCircle(centre, innerRadius, i, segments);
        const glm::vec2 i1 = OnCircle(centre, innerRadius, i + 1, segments);
        const glm::vec2 o0 = OnCircle(centre, outerRadius, i, segments);
        const glm::vec2 o1 = OnCircle(centre, outerRadius, i + 1, segments);
        AddTriangle(i0, o0, o1, color);
        AddTriangle(i0, o1, i1, color);
    }
}

}  // namespace engine
