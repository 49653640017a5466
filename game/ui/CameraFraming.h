#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
}
namespace engine::scene {
template <class T>
class FieldsOf;
}

class ObjectFollower;

// Keeps a width of the world in view around what the camera follows, whatever the screen's
// shape: `horizontalExtent` metres across, at the followed object's distance, always fit between
// the screen's sides. On a wide screen the camera stays as authored; on a narrower one its
// vertical field of view widens, up to `maxFieldOfView`, and past that the camera pulls back
// along its follow offset (its fog with it), so that a phone held upright sees the island as a
// desktop does, only smaller. Worked out when the screen's size changes, not every frame; without
// a screen (the headless runner) the camera stays as authored.
class CameraFraming : public engine::Component {
public:
    // How to frame: the vertical field of view in degrees and the factor on the follow distance.
    struct Framing {
        float fieldOfView = 60.0f;
        float distanceScale = 1.0f;
    };
    // The framing that shows `extent` metres across at `depth` metres ahead (along the view) on a
    // screen of `aspect` (width / height), from an authored field of `fieldOfView` degrees.
    static Framing Fit(float fieldOfView, float maxFieldOfView, float extent, float depth,
                       float aspect);

    static void Describe(engine::scene::FieldsOf<CameraFraming>& f);
    // The camera and the follower must be named, the extent above 0, the widest field of view
    // between 0 and 180 degrees (a camera's own wider field is kept).
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void FrameFor(glm::vec2 screen);

    engine::Camera* camera = nullptr;
    ObjectFollower* follower = nullptr;
    float horizontalExtent = 16.0f;
    float maxFieldOfView = 60.0f;

    // As authored, read at start.
    float baseFieldOfView_ = 60.0f;
    glm::vec3 baseOffset_{0.0f};
    float baseFogStart_ = 0.0f;
    float baseFogEnd_ = 0.0f;
    glm::vec2 framedFor_{0.0f};
};
