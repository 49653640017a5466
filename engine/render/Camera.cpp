#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/scene/Fields.h"

namespace engine {

Camera* Camera::FindMain(const Scene& scene) {
    Camera* found = nullptr;
    scene.ForEachObject([&found](SceneObject& object) {
        if (found == nullptr && object.activeInHierarchy() && object.CompareTag(MAIN_CAMERA_TAG)) {
            if (auto* camera = object.GetComponent<Camera>();
                camera != nullptr && camera->enabled()) {
                found = camera;
            }
        }
    });
    return found;
}

void Camera::Describe(scene::FieldsOf<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace engine
