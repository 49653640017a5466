#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object, its vertex colours multiplied by
// `color`, lit by the scene's directional light. `waveHeight` above 0 makes the surface swell
// gently in world space (water).
class MeshRenderer : public Component {
public:
    glm::vec4 color{1.0f};
    float waveHeight = 0.0f;

    // The filter on the same object (kept once found), or null.
    const MeshFilter* filter() const;

    static void Describe(scene::FieldsOf<MeshRenderer>& f);

private:
    mutable const MeshFilter* filter_ = nullptr;
};

}  // namespace engine
