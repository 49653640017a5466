#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One drawn instance of a mesh: its object's world matrix, its renderer's colour (times its
// material's), where its texture lies (tiling in x, y and offset in z, w) and wave height.
struct MeshInstance {
    // Texture coordinates as the mesh gives them: one tile, not shifted.
    static constexpr glm::vec4 UNTILED{1.0f, 1.0f, 0.0f, 0.0f};

    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 tilingOffset;
    float waveHeight;
};

}  // namespace engine
