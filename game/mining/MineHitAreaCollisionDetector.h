#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/ContactHandler.h"

// On the trigger around a rock that stays active while the rock is locked: tells the rock's
// level label when the miner's hit detector (a collider tagged "PlayerHitDetector") comes and
// goes; other tags are ignored.
class MineHitAreaCollisionDetector : public engine::Component, public engine::ContactHandler {
public:
    // The miner's hit detector started touching the trigger. Handlers may change the world.
    engine::Event<> OnPlayerEnteredHitArea{"MineHitAreaCollisionDetector",
                                           "OnPlayerEnteredHitArea"};
    // The miner's hit detector stopped touching it (or either was switched off or moved away).
    // Handlers may change the world.
    engine::Event<> OnPlayerExitedHitArea{"MineHitAreaCollisionDetector", "OnPlayerExitedHitArea"};

    void OnContactEnter(engine::Collider& other) override;
    void OnContactExit(engine::Collider& other) override;
};
