#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// Triangles in local coordinates with a colour, a texture coordinate and a normal per vertex.
// Each triangle's indices run clockwise seen from the side it faces. Shading is flat: a triangle
// is lit by the normal of its last corner, so a face with corners of its own carries its face's
// normal at each.
struct Mesh {
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        // Where the material's texture lies on the vertex: 0 to 1 across one tile.
        glm::vec2 uv;
        // The way the surface faces there, unit length, in local coordinates.
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
