#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
}
namespace engine::scene {
template <class T>
class FieldsOf;
}

// Keeps a canvas rectangle over a point of the world, as a sign over the stall it belongs to:
// each frame `rect`'s pivot goes where `target`'s position plus `offset` (metres, in the world)
// shows through the main camera. `rect` is anchored at the lower left of its parent, which spans
// its canvas. It runs after the camera has moved in the frame (its object comes later in the
// scene), writes only when the point moved on the screen, and leaves the rectangle where it was
// while the point is behind the camera or there is no screen.
class WorldPin : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<WorldPin>& f);
    // The target and the rectangle must be named, the rectangle anchored at the lower left.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Update() override;

private:
    engine::Transform* target = nullptr;
    glm::vec3 offset{0.0f};
    engine::ui::RectTransform* rect = nullptr;
};
