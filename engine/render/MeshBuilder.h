#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Builds meshes face by face. Faces are given with a direction they face (outwards); the
// builder orders their corners to match, so generators need not track winding. Texture
// coordinates come from a box projection over the finished mesh's bounds: each face takes the two
// axes across its own normal's largest one, 0 to 1 over the mesh, so a box face, the plane and the
// water run 0 to 1 over their size, island tops and pads are mapped straight down, and cliffs and
// facets from the side.
class MeshBuilder {
public:
    // A triangle with its own three vertices, all of one colour and with the face's normal.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color, glm::vec3 facing);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
              glm::vec3 facing);
    // An axis-aligned box between two corners, each face with its outward facing.
    void Box(glm::vec3 min, glm::vec3 max, glm::vec4 color);

    // Shared vertices and triangles on them, for grids that others index by vertex number; the
    // vertices are mapped straight down and face up (+y).
    std::uint32_t Vertex(glm::vec3 position, glm::vec4 color);
    void IndexedTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 facing);

    // The mesh, its texture coordinates laid over its bounds.
    Mesh Take();

private:
    Mesh mesh_;
    // Per vertex, the axis its face is seen along (0 x, 1 y, 2 z).
    std::vector<std::uint8_t> axes_;
};

}  // namespace engine
