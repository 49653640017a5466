/*
 * Starts one endlessly repeating rotation tween at start and needs no work per frame afterwards.
 */
#include "game/util/RotateInPlaceOnAxis.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"

void RotateInPlaceOnAxis::Describe(engine::scene::FieldsOf<RotateInPlaceOnAxis>& f) {
    using R = RotateInPlaceOnAxis;
    f.Field("trans", &R::trans)
        .Field("speed", &R::speed)
        .Field("axis", &R::axis)
        .Field("rotationType", &R::rotationType);
}

void RotateInPlaceOnAxis::CheckSceneData(engine::scene::DataCheck& check) const {
    if (trans == nullptr) {
        check.Error("trans", "expected the path of the object to spin");
    }
}

void RotateInPlaceOnAxis::Start() {
    glm::vec3 turn = trans->eulerAngles();
    // The chosen axis gets a full turn in place of its current angle: with angles (10, 30, 0), y
    // and clockwise, the amount to add is (10, 360, 0).
    turn[static_cast<int>(axis)] = rotationType == RotationType::clockwise ? 360.0f : -360.0f;
    world()
        .Service<engine::tween::TweenRunner>()
        .LocalRotate(*trans, turn, speed, engine::tween::RotateMode::LocalAxisAdd)
        .SetSpeedBased()
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Restart);
}
