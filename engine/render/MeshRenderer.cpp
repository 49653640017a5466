/*
 * Gives the draw list a renderer's material and mesh filter, and checks its texture names against
 * TextureLibrary. Both material overloads share one range test, and filter() looks the component
 * up on the same object until it finds one.
 */
#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {

Material* MeshRenderer::material(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < materials.size()
               ? &materials[static_cast<std::size_t>(index)]
               : nullptr;
}

const Material* MeshRenderer::material(int index) const {
    // The cast only reaches the other overload, which changes nothing itself; the result is const
    // again.
    return const_cast<MeshRenderer*>(this)->material(index);
}

const MeshFilter* MeshRenderer::filter() const {
    // A null result is not kept, so a filter added later is still found.
    if (filter_ == nullptr) {
        filter_ = gameObject().GetComponent<MeshFilter>();
    }
    return filter_;
}

void MeshRenderer::Describe(scene::FieldsOf<MeshRenderer>& f) {
    f.Field("color", &MeshRenderer::color)
        .Field("waveHeight", &MeshRenderer::waveHeight)
        .Field("materials", &MeshRenderer::materials);
}

void MeshRenderer::CheckSceneData(scene::DataCheck& check) const {
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const std::string& texture = materials[i].texture;
        // An empty name means no texture and passes; materials past the first are checked too.
        if (!texture.empty() && TextureLibrary::IndexOf(texture) < 0) {
            std::string known;
            for (std::string_view name : TextureLibrary::Names()) {
                known += (known.empty() ? "" : ", ") + std::string(name);
            }
            check.Error("materials[" + std::to_string(i) + "].texture",
                        "unknown texture \"" + texture + "\"; the build drew: " + known);
        }
    }
    if (materials.size() > 1) {
        check.Warning("materials",
                      "only the first material is drawn: every mesh is a single surface");
    }
}

}  // namespace engine
