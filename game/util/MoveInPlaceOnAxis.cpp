/*
 * Drives an endless swing with one tween that is given a new end each time it arrives. The start
 * launches a routine, which works out both ends, waits out the delay and creates the tween; from
 * then on the completion callback alone keeps the motion going by flipping the index of the end.
 */
#include "game/util/MoveInPlaceOnAxis.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"

void MoveInPlaceOnAxis::Describe(engine::scene::FieldsOf<MoveInPlaceOnAxis>& f) {
    using M = MoveInPlaceOnAxis;
    f.Field("trans", &M::trans)
        .Field("startDelay", &M::startDelay)
        .Field("speed", &M::speed)
        .Field("moveDistance", &M::moveDistance)
        .Field("axis", &M::axis)
        .Field("moveStartType", &M::moveStartType)
        .Field("ease", &M::ease);
}

void MoveInPlaceOnAxis::CheckSceneData(engine::scene::DataCheck& check) const {
    if (trans == nullptr) {
        check.Error("trans", "expected the path of the object to move");
    }
}

void MoveInPlaceOnAxis::Start() {
    StartRoutine(MoveRoutine());
}

engine::Routine MoveInPlaceOnAxis::MoveRoutine() {
    const glm::vec3 p = trans->localPosition();
    // With x at 2, a distance of 3 and a positive start, the ends are 5 and then -1; otherwise
    // they are -1 and then 5. They are fixed before the wait, so a move during the delay does not
    // shift them.
    const float away = moveStartType == MoveStartType::positive ? moveDistance : -moveDistance;
    const auto a = static_cast<int>(axis);
    positions = {p, p};
    positions[0][a] += away;
    positions[1][a] -= away;
    co_await engine::WaitSeconds{startDelay};
    moveTween = world()
                    .Service<engine::tween::TweenRunner>()
                    .LocalMove(*trans, positions[i], speed)
                    .SetSpeedBased()
                    .SetEase(ease)
                    .SetLink(gameObject())
                    .OnComplete([this] { MoveTween_OnComplete(); });
}

void MoveInPlaceOnAxis::MoveTween_OnComplete() {
    i = 1 - i;
    moveTween.ChangeEndValue(positions[i], true);
}
