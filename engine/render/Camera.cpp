/*
 * Finds the scene's main camera and converts between world, clip and screen space. The view matrix
 * comes from the object's transform and the projection from the lens fields and the aspect ratio;
 * WorldToScreenPoint chains the two. Space is left-handed with z growing away from the eye, and
 * screen positions have y pointing down.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Scene.h"
#include "engine/scene/Fields.h"

namespace engine {

Camera* Camera::FindMain(Scene& scene) {
    // The answer holds until a camera starts or stops being active or a tag changes.
    struct Cache {
        std::uint64_t scene = 0;
        std::uint64_t cameras = 0;
        std::uint64_t tags = 0;
        Camera* camera = nullptr;
    };
    // One answer is shared by all scenes, so the scene's serial is part of the key. Finding no
    // camera is remembered as well.
    static Cache cache;
    const std::uint64_t cameras = scene.index().Version<Camera>();
    if (cache.scene == scene.serial() && cache.cameras == cameras &&
        cache.tags == scene.tagVersion()) {
        return cache.camera;
    }
    Camera* found = nullptr;
    // With several tagged cameras, the first in the scene's active order wins.
    for (Camera* camera : scene.Active<Camera>()) {
        if (camera->gameObject().CompareTag(MAIN_CAMERA_TAG)) {
            found = camera;
            break;
        }
    }
    cache = {scene.serial(), cameras, scene.tagVersion(), found};
    return found;
}

glm::mat4 Camera::ViewMatrix() const {
    const glm::vec3 eye = transform().position();
    return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

// Widens the vertical angle on narrow screens until the horizontal minimum fits. With both angles
// at 60 degrees, an aspect of 0.5 needs 2 * atan(0.577 / 0.5), about 98 degrees, and gets it; at
// 16:9 about 36 would do, so fieldOfView stays at 60.
float Camera::VerticalFieldOfView(float aspect) const {
    if (minHorizontalFieldOfView <= 0.0f || aspect <= 0.0f) {
        return fieldOfView;
    }
    const float halfWidth = std::tan(glm::radians(minHorizontalFieldOfView) * 0.5f);
    const float neededVertical = glm::degrees(2.0f * std::atan(halfWidth / aspect));
    return std::max(fieldOfView, neededVertical);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The NO variant maps depth to -1..1, the clip range OpenGL uses by default.
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView(aspect)), aspect, nearClipPlane,
                                 farClipPlane);
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec2 screen, glm::vec2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return glm::vec3(0.0f);
    }
    // Viewport y points up, so it is flipped: (320, 180) on a 1280 x 720 screen becomes (0.25,
    // 0.75).
    return {screen.x / screenSize.x, 1.0f - screen.y / screenSize.y, 0.0f};
}

// The returned z is the distance along the view direction, negative behind the camera, where x and
// y come out mirrored.
glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // A point in the camera's own plane has no projection, and dividing by w would fail.
    if (clip.w == 0.0f) {
        return {0.0f, 0.0f, view.z};
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // On 1280 x 720, a normalised position of (0.5, 0.5) lands at (960, 180).
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, view.z};
}

void Camera::Describe(scene::FieldsOf<Camera>& f) {
    f.Field("fieldOfView", &Camera::fieldOfView)
        .Field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd);
}

}  // namespace engine
