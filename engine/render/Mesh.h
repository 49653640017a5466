#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// Triangles in local coordinates with a colour and a texture coordinate per vertex. Each
// triangle's indices run clockwise seen from the side it faces. Shading is flat: the renderer takes
// each face's normal from its corners, so meshes carry no normals.
struct Mesh {
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        // Where the material's texture lies on the vertex: 0 to 1 across one tile.
        glm::vec2 uv;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
