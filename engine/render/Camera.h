#pragma once

#include "engine/core/Component.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

namespace engine {

class Scene;

// A camera looking along its object's forward axis. The main camera is the first active one on
// an object tagged "MainCamera".
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static Camera* FindMain(const Scene& scene);
    static void Describe(scene::FieldsOf<Camera>& f);
};

}  // namespace engine
