#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object, its vertex colours multiplied by
// `color` and by its material, lit by the scene's directional light. `waveHeight` above 0 makes
// the surface swell gently in world space (water).
//
// `materials` is the renderer's own copy of its materials: changing one changes this renderer
// only. Every procedural mesh is a single surface, so the first material is the one drawn; without
// any the mesh shows plain, as if through a white material.
class MeshRenderer : public Component {
public:
    glm::vec4 color{1.0f};
    float waveHeight = 0.0f;
    std::vector<Material> materials;

    // The material at `index` of the renderer's own list, or null outside it.
    Material* material(int index);
    const Material* material(int index) const;

    // The filter on the same object (kept once found), or null.
    const MeshFilter* filter() const;

    static void Describe(scene::FieldsOf<MeshRenderer>& f);
    // Every material's texture must be one the build drew.
    void CheckSceneData(scene::DataCheck& check) const override;

private:
    mutable const MeshFilter* filter_ = nullptr;
};

}  // namespace engine
