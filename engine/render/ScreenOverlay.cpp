/*
 * Turns shapes into one flat list of coloured triangles, three vertices each, where a later shape
 * lies over an earlier one. Flat shapes keep the vertex's default negative u, while quads carry
 * texture corners, so both can share the list. PressSince changes vertices already in the list, so
 * it must run before Clear.
 */
#include "engine/render/ScreenOverlay.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

namespace engine {

namespace {

// Angles start at the right and grow clockwise on screen, as y points down: with 48 segments,
// point 12 lies straight below the centre.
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

void ScreenOverlay::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void ScreenOverlay::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                            glm::vec4 color) {
    // Written in place: the world's labels add thousands of glyphs a frame.
    const std::size_t at = vertices_.size();
    // Grows the list once for two triangles that share the diagonal from min to max. The pointer
    // is taken after the resize, which may move the storage.
    vertices_.resize(at + 6);
    Vertex* v = vertices_.data() + at;
    v[0] = {min, color, uvMin};
    v[1] = {{max.x, min.y}, color, {uvMax.x, uvMin.y}};
    v[2] = {max, color, uvMax};
    v[3] = v[0];
    v[4] = v[2];
    v[5] = {{min.x, max.y}, color, {uvMin.x, uvMax.y}};
}

void ScreenOverlay::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    AddTriangle(min, {max.x, min.y}, max, color);
    AddTriangle(min, max, {min.x, max.y}, color);
}

// A fan of one triangle per segment, 144 vertices at the default 48; zero segments add nothing.
void ScreenOverlay::AddCircle(glm::vec2 centre, float radius, glm::vec4 color, int segments) {
    for (int i = 0; i < segments; ++i) {
        AddTriangle(centre, OnCircle(centre, radius, i, segments),
                    OnCircle(centre, radius, i + 1, segments), color);
    }
}

// `first` is a vertex index, the list's size before the shape was added. About x = 100 with scale
// 0.9, a vertex at 120 moves to 118; texture coordinates stay, so glyphs and sprites shrink whole.
void ScreenOverlay::PressSince(std::size_t first, glm::vec2 centre, float scale, float shade) {
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        Vertex& v = vertices_[i];
        v.position = centre + (v.position - centre) * scale;
        v.color = glm::vec4(glm::vec3(v.color) * shade, v.color.a);
    }
}

}  // namespace engine
