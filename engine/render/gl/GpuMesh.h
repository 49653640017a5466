#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/MeshInstance.h"
#include "engine/render/gl/Gl.h"

namespace engine {
struct Mesh;
}

namespace engine::gl {

// A mesh uploaded once, with a buffer of instances refilled each frame and drawn in one call.
// Vertex inputs: 0 position, 1 colour, 2-5 model matrix columns, 6 tint, 7 wave height,
// 8 texture coordinate, 9 tiling and offset, 10 normal, 11 how fast the texture coordinate
// runs over the surface (worked out from the triangles when uploaded).
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw(const std::vector<MeshInstance>& instances);

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint uvRateBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace engine::gl
