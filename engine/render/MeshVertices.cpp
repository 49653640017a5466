/*
 * Reads vertices straight from the mesh a filter shows; positions are held in the object's own
 * space, so each call applies the transform anew and nothing is cached.
 */
#include "engine/render/MeshVertices.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::size_t VertexCount(const MeshFilter& filter) {
    return filter.mesh().vertices.size();
}

glm::vec3 WorldVertex(const MeshFilter& filter, std::size_t index) {
    const Mesh& mesh = filter.mesh();
    GEM_ASSERT(index < mesh.vertices.size(), "vertex index past the mesh");
    return filter.transform().TransformPoint(mesh.vertices[index].position);
}

}  // namespace engine
