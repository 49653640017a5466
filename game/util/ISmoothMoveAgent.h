#pragma once

#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

// Moves an object along an arc about a centre, as a routine the caller runs on one of its
// components.
class ISmoothMoveAgent {
public:
    virtual ~ISmoothMoveAgent() = default;

    // Turns `source` about `center` towards `target` over `duration` seconds of game time, one
    // step a frame, following the target and the centre as they move; it ends exactly on the
    // target. A duration of 0 or less puts the source on the target at once.
    virtual engine::Routine Move(engine::Transform& source, engine::Transform& target,
                                 engine::Transform& center, float duration) = 0;

protected:
    ISmoothMoveAgent() = default;
    ISmoothMoveAgent(const ISmoothMoveAgent&) = delete;
    ISmoothMoveAgent& operator=(const ISmoothMoveAgent&) = delete;
};
