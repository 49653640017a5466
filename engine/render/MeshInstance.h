#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// One drawn instance of a mesh: its object's world matrix, its renderer's colour and wave height.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    float waveHeight;
};

}  // namespace engine
