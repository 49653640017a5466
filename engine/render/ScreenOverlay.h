#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// Flat-coloured shapes drawn over the 3D scene in drawable pixels (origin top left, y down), in
// the order added. Components add shapes during the frame; the renderer draws and clears them.
// The window provides one as a world service; without a window there is none.
class ScreenOverlay {
  public:
    struct Vertex {
        glm::vec2 position;
        glm::vec4 color;
    };

    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
    void AddCircle(glm::vec2 centre, float radius, glm::vec4 color, int segments = 48);
    void AddRing(glm::vec2 centre, float innerRadius, float outerRadius, glm::vec4 color,
                 int segments = 48);

    // Triangles, three vertices each.
    const std::vector<Vertex>& vertices() const { return vertices_; }
    void Clear() { vertices_.clear(); }

  private:
    std::vector<Vertex> vertices_;
};

}  // namespace engine
