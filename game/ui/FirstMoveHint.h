#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

// The first-launch hint ("drag anywhere to move") on its own object. Its `content` shows, gently
// pulsing the plate, until the miner first stands `moveDistance` away on the ground from where it
// started; then it hides and saves HINT_DONE, so the hint never shows again. With HINT_DONE saved
// it hides at start. The plate itself stays for the first-play guide, which shows or hides it. It
// only presents: it reads the miner's position and writes nothing else. On a screen
// wider than tall the `plate` moves to `wideAnchor` (anchors and pivot at that point of the
// canvas, `wideOffset` canvas units from it), where it covers no place of the island: the world
// is framed edge to edge there; upright it keeps its authored place, over the sea.
class FirstMoveHint : public engine::Component {
public:
    // Whether the miner has moved, now or in an earlier game.
    bool done() const { return done_; }

    static void Describe(engine::scene::FieldsOf<FirstMoveHint>& f);
    // The miner, the content and the plate must be named, the distance above 0, the pulse's
    // duration above 0 when named.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void Hide();
    // Puts the plate where the screen's shape wants it.
    void PlaceFor(glm::vec2 screen);

    engine::Transform* miner = nullptr;
    float moveDistance = 0.5f;  // metres on the ground the miner moves to end the hint
    // What pulses: scaled from 1 to pulseScale and back, pulseDuration seconds a swing.
    engine::Transform* pulse = nullptr;
    float pulseScale = 1.08f;
    float pulseDuration = 0.6f;
    engine::ui::RectTransform* plate = nullptr;
    // What the hint shows on the plate (the picture and the line), hidden once it is done.
    engine::SceneObject* content = nullptr;
    glm::vec2 wideAnchor{0.5f, 0.0f};  // anchors and pivot on a wide screen, 0..1 of the parent
    glm::vec2 wideOffset{0.0f};        // its anchored position there, canvas units

    // The plate as authored, and the screen shape it was placed for (0: not yet, 1 upright, 2
    // wide).
    glm::vec2 authoredAnchorMin_{0.0f};
    glm::vec2 authoredAnchorMax_{0.0f};
    glm::vec2 authoredPivot_{0.0f};
    glm::vec2 authoredPosition_{0.0f};
    int placedFor_ = 0;
    bool done_ = false;

    glm::vec3 startPosition_{0.0f};
    engine::tween::Tween pulseTween_;
};
