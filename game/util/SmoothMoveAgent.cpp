/*
 * A coroutine that places the source once per frame on an arc about the centre. The start point is
 * read once, but target and centre are read anew each frame, so all three transforms must live
 * until it ends and a moving target is still reached.
 */
#include "game/util/SmoothMoveAgent.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/World.h"

engine::Routine SmoothMoveAgent::Move(engine::Transform& source, engine::Transform& target,
                                      engine::Transform& center, float duration) {
    // No time to move in: elapsed / duration would divide by zero.
    if (duration <= 0.0f) {
        source.SetPosition(target.position());
        co_return;
    }
    const engine::Time& time = source.gameObject().scene().world().time();
    float elapsed = 0.0f;
    const glm::vec3 start = source.position();
    while (elapsed <= duration) {
        const glm::vec3 c = center.position();
        source.SetPosition(
            c + engine::SlerpVectors(start - c, target.position() - c, elapsed / duration));
        co_await engine::NextFrame{};
        elapsed += time.deltaTime();
    }
    // The last step in the loop may stop short of a share of 1, so the source is put exactly on
    // the target.
    source.SetPosition(target.position());
}
