#pragma once

#include "game/util/ISmoothMoveAgent.h"

// The arc move: the offset from the centre turns towards the target's by the share of time gone
// while its length changes evenly.
class SmoothMoveAgent : public ISmoothMoveAgent {
public:
    SmoothMoveAgent() = default;

    engine::Routine Move(engine::Transform& source, engine::Transform& target,
                         engine::Transform& center, float duration) override;
};
