#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/frame/Enums.h"

namespace engine {
class Transform;
}

// Swings an object back and forth along one of its local axes around where it starts: a bobbing
// buoy, a swaying lantern. After `startDelay` seconds of game time it moves `moveDistance` one way
// (`moveStartType`), then swings between the two ends for ever at `speed` units per second.
class MoveInPlaceOnAxis : public engine::Component {
public:
    // Takes effect only before the component has started (its start reads the delay).
    void SetStartDelay(float t) { startDelay = t; }

    static void Describe(engine::scene::FieldsOf<MoveInPlaceOnAxis>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;

private:
    engine::Routine MoveRoutine();
    void MoveTween_OnComplete();

    engine::Transform* trans = nullptr;
    float startDelay = 0.0f;
    float speed = 0.0f;
    float moveDistance = 0.0f;
    Axis axis = Axis::x;
    MoveStartType moveStartType = MoveStartType::positive;
    engine::tween::Ease ease = engine::tween::DEFAULT_EASE;

    std::array<glm::vec3, 2> positions{};  // the two ends, in local coordinates
    int i = 0;                             // the end moved to now
    engine::tween::Tween moveTween;
};
