#include "engine/render/MeshRenderer.h"

#include "engine/scene/Fields.h"

namespace engine {

void MeshRenderer::Describe(scene::FieldsOf<MeshRenderer>& f) {
    f.Field("color", &MeshRenderer::color).Field("waveHeight", &MeshRenderer::waveHeight);
}

}  // namespace engine
