/*
 * Puts a mesh's vertices and triangles into GPU buffers once, then draws many copies of it per
 * call from a list of instances. The constructor records the whole input layout in one vertex
 * array, so drawing only has to bind that, refill the instance buffer and issue the call. The
 * texture coordinate rates are computed on the CPU from the triangles and go into a buffer of
 * their own beside the vertices. Construction, drawing and destruction all need the GL context
 * current.
 */
#include "engine/render/gl/GpuMesh.h"

#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::gl {

namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer, hence the
// cast.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// How fast the texture coordinate runs over the surface at each vertex, u and v apart, in tiles
// a unit of the mesh's own length: the steepest rate of each across the faces that share the
// vertex. The vertex shader turns it into the texture's level from the distance, so the fragment
// shader need not work it out from its neighbours.
std::vector<glm::vec2> UvRates(const Mesh& mesh) {
    std::vector<glm::vec2> rates(mesh.vertices.size(), glm::vec2(0.0f));
    // Indices left over after the last full triangle are ignored; each index is used unchecked, so
    // it must lie within the vertices.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Mesh::Vertex& a = mesh.vertices[mesh.indices[i]];
        const Mesh::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Mesh::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 e1 = b.position - a.position;
        const glm::vec3 e2 = c.position - a.position;
        const float d11 = glm::dot(e1, e1);
        const float d12 = glm::dot(e1, e2);
        const float d22 = glm::dot(e2, e2);
        const float det = d11 * d22 - d12 * d12;
        // The determinant is the square of twice the face's area, so a face without area would
        // divide by zero below. Written as a negation, the test also skips NaN. A vertex with only
        // such faces keeps a rate of zero.
        if (!(det > 0.0f)) {
            continue;
        }
        // The gradient of a coordinate along the face is x e1 + y e2 with its dot products with
        // the two edges equal to the coordinate's changes along them.
        const auto rate = [&](float s1, float s2) {
            // Cramer's rule for the two dot product equations. With e1 = (2, 0, 0), e2 = (0, 1, 0)
            // and u growing by 1 along e1 only, det is 4, x is 0.25 and y is 0, giving 0.5 tiles a
            // unit.
            const float x = (s1 * d22 - s2 * d12) / det;
            const float y = (s2 * d11 - s1 * d12) / det;
            return glm::length(x * e1 + y * e2);
        };
        const glm::vec2 face{rate(b.uv.x - a.uv.x, c.uv.x - a.uv.x),
                             rate(b.uv.y - a.uv.y, c.uv.y - a.uv.y)};
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            glm::vec2& r = rates[mesh.indices[corner]];
            // The maximum is taken for u and v separately, so the two may come from different
            // faces.
            r = glm::max(r, face);
        }
    }
    return rates;
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    GenVertexArrays(1, &vao_);
    // Must be bound before the attributes are set: it records each one's format together with the
    // array buffer bound at that moment.
    BindVertexArray(vao_);

    GenBuffers(1, &vertexBuffer_);
    BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    BufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Mesh::Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                        Offset(offsetof(Mesh::Vertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                        Offset(offsetof(Mesh::Vertex, color)));
    EnableVertexAttribArray(8);
    VertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                        Offset(offsetof(Mesh::Vertex, uv)));
    EnableVertexAttribArray(10);
    VertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                        Offset(offsetof(Mesh::Vertex, normal)));

    // One rate per vertex in the vertices' order, so the same index fetches both.
    const std::vector<glm::vec2> rates = UvRates(mesh);
    GenBuffers(1, &uvRateBuffer_);
    BindBuffer(GL_ARRAY_BUFFER, uvRateBuffer_);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rates.size() * sizeof(glm::vec2)),
               rates.data(), GL_STATIC_DRAW);
    EnableVertexAttribArray(11);
    VertexAttribPointer(11, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), Offset(0));

    GenBuffers(1, &indexBuffer_);
    // The vertex array itself remembers this binding, so it must be made while that is bound; Draw
    // relies on it.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

    // Has no storage yet: the attributes note only the buffer and offsets, and the first Draw
    // allocates it.
    GenBuffers(1, &instanceBuffer_);
    BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix input takes four locations, one per column: column 3 goes to location 5 and starts
    // 48 bytes into the model.
    for (GLuint column = 0; column < 4; ++column) {
        EnableVertexAttribArray(2 + column);
        VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            Offset(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
        // A divisor of 1 steps the input once per instance instead of once per vertex.
        VertexAttribDivisor(2 + column, 1);
    }
    EnableVertexAttribArray(6);
    VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        Offset(offsetof(MeshInstance, color)));
    VertexAttribDivisor(6, 1);
    EnableVertexAttribArray(7);
    VertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        Offset(offsetof(MeshInstance, waveHeight)));
    VertexAttribDivisor(7, 1);
    EnableVertexAttribArray(9);
    VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        Offset(offsetof(MeshInstance, tilingOffset)));
    VertexAttribDivisor(9, 1);
    BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    DeleteBuffers(1, &instanceBuffer_);
    DeleteBuffers(1, &indexBuffer_);
    DeleteBuffers(1, &uvRateBuffer_);
    DeleteBuffers(1, &vertexBuffer_);
    DeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw(const std::vector<MeshInstance>& instances) {
    if (instances.empty() || indexCount_ == 0) {
        return;
    }
    BindVertexArray(vao_);
    // Unlike the index buffer, the array buffer binding is not part of the vertex array, so it is
    // bound again for the upload.
    BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    // Grow by reallocating; otherwise overwrite in place, which keeps the driver's copy.
    if (instances.size() > instanceCapacity_) {
        // Capacity counts instances and never shrinks: draws of 10, 4 and 12 allocate, overwrite
        // the first four, then allocate again. The buffer keeps its name, so the recorded
        // attributes still hold.
        BufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_DYNAMIC_DRAW);
        instanceCapacity_ = instances.size();
    } else {
        BufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    }
    DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
    BindVertexArray(0);
}

}  // namespace engine::gl
