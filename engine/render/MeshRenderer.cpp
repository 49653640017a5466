#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Fields.h"

namespace engine {

const MeshFilter* MeshRenderer::filter() const {
    if (filter_ == nullptr) {
        filter_ = gameObject().GetComponent<MeshFilter>();
    }
    return filter_;
}

void MeshRenderer::Describe(scene::FieldsOf<MeshRenderer>& f) {
    f.Field("color", &MeshRenderer::color).Field("waveHeight", &MeshRenderer::waveHeight);
}

}  // namespace engine
