#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace engine::ui {
class Graphic;
class RectTransform;
}  // namespace engine::ui

// Keeps a canvas rectangle over a point of the world, as a sign over the stall it belongs to:
// each frame `rect`'s pivot goes where `target`'s position plus `offset` (metres, in the world)
// shows through the main camera. `rect` is anchored at the lower left of its parent, which spans
// its canvas. It runs after the camera has moved in the frame (its object comes later in the
// scene), writes only when the point moved on the screen, and leaves the rectangle where it was
// while the point is behind the camera or there is no screen.
//
// With `uncover` named (the miner), while any of that object from its feet to `uncoverHeight`
// metres above shows inside the rectangle, everything drawn in the rectangle fades to
// `uncoveredAlpha` of its own alpha, so what walks behind the sign stays in sight.
class WorldPin : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<WorldPin>& f);
    // The target and the rectangle must be named, the rectangle anchored at the lower left, the
    // height not negative and the alpha from 0 to 1.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;
    void Update() override;

private:
    // Whether `uncover` shows inside the rectangle on a screen of `screen` pixels.
    bool Covers(const engine::Camera& camera, glm::vec2 screen) const;
    void Fade(bool faded);

    engine::Transform* target = nullptr;
    glm::vec3 offset{0.0f};  // metres from the target, in world axes
    engine::ui::RectTransform* rect = nullptr;
    engine::Transform* uncover = nullptr;
    float uncoverHeight = 1.6f;    // metres above uncover
    float uncoveredAlpha = 0.35f;  // opacity factor, 0..1, while it covers uncover

    // What the rectangle draws, with the colours it was given.
    std::vector<engine::ui::Graphic*> graphics_;
    std::vector<glm::vec4> colors_;
    bool faded_ = false;
};
