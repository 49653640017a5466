#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// Flat-coloured shapes, text glyphs and sprites drawn over the 3D scene in drawable pixels (origin
// top left, y down), in the order added. Components (the joystick, the UI's painter) add shapes
// during the frame; the renderer draws everything in one call and clears it. The window
// provides one as a world service; without a window there is none.
class ScreenOverlay {
public:
    // A vertex of a flat shape has a negative u; a glyph's (u in [0, 1]) samples the renderer's
    // font atlas; a sprite's (u from SPRITE_U) samples the sprite atlas at (u - SPRITE_U, v).
    static constexpr float SPRITE_U = 2.0f;
    struct Vertex {
        glm::vec2 position;
        glm::vec4 color;
        glm::vec2 uv{-1.0f};
    };

    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
    void AddCircle(glm::vec2 centre, float radius, glm::vec4 color, int segments = 48);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // One vertex of a triangle being copied in (three make one).
    void Add(const Vertex& v) { vertices_.push_back(v); }
    // A textured quad between two texture corners (see FontAtlas and SpriteAtlas).
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);

    // Scales the vertices added since the `first` about `centre` and darkens their colours by
    // `shade` (alpha kept): a pressed button drawn a little smaller and darker.
    void PressSince(std::size_t first, glm::vec2 centre, float scale, float shade);

    // Triangles, three vertices each.
    const std::vector<Vertex>& vertices() const { return vertices_; }
    void Clear() { vertices_.clear(); }

private:
    std::vector<Vertex> vertices_;
};

}  // namespace engine
