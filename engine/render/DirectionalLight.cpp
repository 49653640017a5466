#include "engine/render/DirectionalLight.h"

#include "engine/core/Scene.h"
#include "engine/scene/Fields.h"

namespace engine {

DirectionalLight* DirectionalLight::FindFirst(const Scene& scene) {
    DirectionalLight* found = nullptr;
    scene.ForEachObject([&found](SceneObject& object) {
        if (found == nullptr && object.activeInHierarchy()) {
            if (auto* light = object.GetComponent<DirectionalLight>();
                light != nullptr && light->enabled()) {
                found = light;
            }
        }
    });
    return found;
}

void DirectionalLight::Describe(scene::FieldsOf<DirectionalLight>& f) {
    f.Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambientColor", &DirectionalLight::ambientColor);
}

}  // namespace engine
