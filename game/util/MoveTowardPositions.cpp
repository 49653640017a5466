/*
 * Moves an object round a closed list of points with one tween that is redirected at every
 * arrival. The start copies the markers' world positions, so moving a marker later does not change
 * the route, and sends the object to the first point. The completion callback then picks the next
 * point and reuses the tween.
 */
#include "game/util/MoveTowardPositions.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"

void MoveTowardPositions::Describe(engine::scene::FieldsOf<MoveTowardPositions>& f) {
    using M = MoveTowardPositions;
    f.Field("trans", &M::trans)
        .Field("positionTransforms", &M::positionTransforms)
        .Field("speed", &M::speed)
        .Field("ease", &M::ease);
}

void MoveTowardPositions::CheckSceneData(engine::scene::DataCheck& check) const {
    if (trans == nullptr) {
        check.Error("trans", "expected the path of the object to move");
    }
}

void MoveTowardPositions::Start() {
    positions.clear();
    for (const engine::Transform* t : positionTransforms) {
        positions.push_back(t->position());
    }
    // Nowhere to go: a tween to positions[0] would read past the end.
    if (positions.empty()) {
        return;
    }
    moveTween = world()
                    .Service<engine::tween::TweenRunner>()
                    .Move(*trans, positions[0], static_cast<float>(speed))
                    .SetSpeedBased()
                    .SetEase(ease)
                    .SetLink(gameObject())
                    .OnComplete([this] { MoveTween_OnComplete(); });
}

void MoveTowardPositions::MoveTween_OnComplete() {
    // Three points give 0, 1, 2, 0 and so on; a single point stays at 0. The size cannot be zero
    // here, because the start creates no tween for an empty list.
    i = (i + 1) % positions.size();
    moveTween.ChangeEndValue(positions[i], true);
}
