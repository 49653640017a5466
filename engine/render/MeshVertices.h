#pragma once

#include <cstddef>
#include <glm/vec3.hpp>

namespace engine {

class MeshFilter;

// The number of vertices of the mesh a filter shows.
std::size_t VertexCount(const MeshFilter& filter);
// Vertex `index` of the filter's mesh in world coordinates, through its object's transform as it
// stands now. `index` must be below VertexCount (asserted).
glm::vec3 WorldVertex(const MeshFilter& filter, std::size_t index);

}  // namespace engine
