#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Builds meshes face by face. Faces are given with a direction they face (outwards); the
// builder orders their corners to match, so generators need not track winding.
class MeshBuilder {
public:
    // A triangle with its own three vertices, all of one colour.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color, glm::vec3 facing);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
              glm::vec3 facing);
    // An axis-aligned box between two corners, each face with its outward facing.
    void Box(glm::vec3 min, glm::vec3 max, glm::vec4 color);

    // Shared vertices and triangles on them, for grids that others index by vertex number.
    std::uint32_t Vertex(glm::vec3 position, glm::vec4 color);
    void IndexedTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 facing);

    Mesh Take() { return std::move(mesh_); }

private:
    Mesh mesh_;
};

}  // namespace engine
