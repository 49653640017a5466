#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}
namespace engine::scene {
template <class T>
class FieldsOf;
}

// The first-launch hint ("drag anywhere to move") on its own object. It shows, gently pulsing,
// until the miner first stands `moveDistance` away on the ground from where it started; then it
// hides and saves HINT_DONE, so the hint never shows again. With HINT_DONE saved it hides at
// start. It only presents: it reads the miner's position and writes nothing else.
class FirstMoveHint : public engine::Component {
public:
    static constexpr std::string_view HINT_DONE = "HintDone";

    static void Describe(engine::scene::FieldsOf<FirstMoveHint>& f);
    // The miner must be named, the distance above 0, the pulse's duration above 0 when named.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void Hide();

    engine::Transform* miner = nullptr;
    float moveDistance = 0.5f;
    // What pulses: scaled from 1 to pulseScale and back, pulseDuration seconds a swing.
    engine::Transform* pulse = nullptr;
    float pulseScale = 1.08f;
    float pulseDuration = 0.6f;

    glm::vec3 startPosition_{0.0f};
    engine::tween::Tween pulseTween_;
};
