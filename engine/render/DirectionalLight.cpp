/*
 * Picks the scene's sun from its active lights and names the light's authored fields.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Scene.h"
#include "engine/scene/Fields.h"

namespace engine {

DirectionalLight* DirectionalLight::FindFirst(Scene& scene) {
    auto lights = scene.Active<DirectionalLight>();
    // An empty index has no element 0, so emptiness is tested first.
    return lights.empty() ? nullptr : lights[0];
}

void DirectionalLight::Describe(scene::FieldsOf<DirectionalLight>& f) {
    f.Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambientColor", &DirectionalLight::ambientColor);
}

}  // namespace engine
