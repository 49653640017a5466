#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

// What every mesh of a frame is drawn with: the camera, the light, the fog, the time the waves
// follow.
struct MeshFrame {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{0.8f};
    glm::vec3 ambientColor{0.4f};
    glm::vec3 fogColor{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float time = 0.0f;
    // Pixels a unit of length spans across the view at a depth of one (a unit away under a
    // perspective): the projection's vertical scale times half the height drawn.
    float pixelsPerUnit = 1.0f;
};

// The program that draws instanced meshes (GpuMesh's inputs): waves, flat shading by the
// vertices' normals, light and fog worked out per vertex. The textured variant multiplies by the
// texture bound to unit 0 at the instance's tiling and offset; the plain one has no lookup at all,
// which under a software renderer is most of a fragment's cost, so untextured batches use it.
class MeshProgram {
public:
    MeshProgram(Profile profile, bool textured);

    // Sets the frame's values; they stay with the program until the next frame.
    void SetFrame(const MeshFrame& frame) const;
    void Use() const { program_.Use(); }

private:
    ShaderProgram program_;
    GLint viewProjection_;
    GLint cameraPosition_;
    GLint lightDirection_;
    GLint lightColor_;
    GLint ambientColor_;
    GLint fogColor_;
    GLint fogStart_;
    GLint fogEnd_;
    GLint time_;
    GLint pixelsPerUnit_;
    GLint texture_;
};

}  // namespace engine::gl
