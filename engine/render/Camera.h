#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class Scene;

// A perspective camera looking along its object's forward axis (+z), with +x to the right of
// the screen and +y up. The main camera is the first active one (in the order cameras became
// active) on an object tagged "MainCamera".
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // The least horizontal field of view in degrees, 0 for none: on a screen narrower than it
    // allows (a phone held upright) the vertical field widens so the sides stay in view.
    float minHorizontalFieldOfView = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // What shows where nothing is drawn; distant surfaces fade towards it.
    glm::vec4 backgroundColor{0.55f, 0.8f, 0.93f, 1.0f};
    // Surfaces between these distances fade into the background colour; 0 and 0 turn it off.
    float fogStart = 0.0f;
    float fogEnd = 0.0f;

    // The main camera, from the scene's index of active cameras, or null.
    static Camera* FindMain(Scene& scene);

    // The vertical field of view used on a screen of this width / height, in degrees.
    float VerticalFieldOfView(float aspect) const;

    // World to view and view to clip space, left-handed like the world.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // A point in screen pixels (origin top left, y down) as viewport coordinates: (0, 0) at the
    // bottom left, (1, 1) at the top right.
    static glm::vec3 ScreenToViewportPoint(glm::vec2 screen, glm::vec2 screenSize);
    // Where a world point shows on a screen of `screenSize` pixels; z is its distance ahead.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;

    static void Describe(scene::FieldsOf<Camera>& f);
};

}  // namespace engine
