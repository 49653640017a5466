#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/FieldsFwd.h"

namespace engine {

// How a mesh renderer paints its mesh: a colour, and a texture laid over the mesh's texture
// coordinates, repeated `tiling` times and shifted by `offset` (in tiles, wrapping round). The
// texture multiplies the vertex colours and the colour; none leaves them as they are.
struct Material {
    glm::vec4 color{1.0f};
    // A name from the texture library (engine/render/TextureLibrary.h); empty for none.
    std::string texture;
    glm::vec2 tiling{1.0f};
    // The main texture offset; a tween may drive it every frame.
    glm::vec2 offset{0.0f};

    static void Describe(scene::FieldsOf<Material>& f);
};

}  // namespace engine
