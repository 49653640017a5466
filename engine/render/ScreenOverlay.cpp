#include "engine/render/ScreenOverlay.h"

#include <algorithm>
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

void ScreenOverlay::AddRoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
    const float r = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    if (r <= 0.0f) {
        AddRect(min, max, color);
        return;
    }
    AddRect({min.x + r, min.y}, {max.x - r, max.y}, color);
    AddRect({min.x, min.y + r}, {min.x + r, max.y - r}, color);
    AddRect({max.x - r, min.y + r}, {max.x, max.y - r}, color);
    // A quarter disc in each corner.
    const glm::vec2 centres[4] = {{max.x - r, min.y + r},
                                  {max.x - r, max.y - r},
                                  {min.x + r, max.y - r},
                                  {min.x + r, min.y + r}};
    constexpr int STEPS = 8;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i < STEPS; ++i) {
            const float a0 = glm::half_pi<float>() *
                             (static_cast<float>(corner) - 1.0f + static_cast<float>(i) / STEPS);
            const float a1 = glm::half_pi<float>() * (static_cast<float>(corner) - 1.0f +
                                                      static_cast<float>(i + 1) / STEPS);
            AddTriangle(centres[corner],
                        centres[corner] + r * glm::vec2(std::cos(a0), std::sin(a0)),
                        centres[corner] + r * glm::vec2(std::cos(a1), std::sin(a1)), color);
        }
    }
}

void ScreenOverlay::AddPie(glm::vec2 min, glm::vec2 max, float fraction, glm::vec4 color,
                           int segments) {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const int steps = std::max(1, static_cast<int>(std::ceil(f * static_cast<float>(segments))));
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 radius = (max - min) * 0.5f;
    // y grows downwards, so sweeping from the top through +x turns clockwise on the screen.
    auto at = [&](float turn) {
        const float angle = glm::two_pi<float>() * turn;
        return centre + radius * glm::vec2(std::sin(angle), -std::cos(angle));
    };
    for (int i = 0; i < steps; ++i) {
        AddTriangle(centre, at(f * static_cast<float>(i) / static_cast<float>(steps)),
                    at(f * static_cast<float>(i + 1) / static_cast<float>(steps)), color);
    }
}

void ScreenOverlay::AddGlyph(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                             glm::vec4 color) {
    const Vertex a{min, color, uvMin};
    const Vertex b{{max.x, min.y}, color, {uvMax.x, uvMin.y}};
    const Vertex c{max, color, uvMax};
    const Vertex d{{min.x, max.y}, color, {uvMin.x, uvMax.y}};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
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
