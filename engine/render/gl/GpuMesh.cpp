#include "engine/render/gl/GpuMesh.h"

#include <cstddef>
#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine::gl {

namespace {

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    GenVertexArrays(1, &vao_);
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

    GenBuffers(1, &indexBuffer_);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

    GenBuffers(1, &instanceBuffer_);
    BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        EnableVertexAttribArray(2 + column);
        VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            Offset(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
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
    DeleteBuffers(1, &vertexBuffer_);
    DeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw(const std::vector<MeshInstance>& instances) {
    if (instances.empty() || indexCount_ == 0) {
        return;
    }
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
    // Grow by reallocating; otherwise overwrite in place, which keeps the driver's copy.
    if (instances.size() > instanceCapacity_) {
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
