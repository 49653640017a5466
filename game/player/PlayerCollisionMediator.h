#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace engine::scene {
template <class T>
class FieldsOf;
}

class PlayerAnimationManager;

// Turns the miner's contacts with rock hit areas into the swing: entering any hit area starts
// (or restarts) it, and leaving the last one stops it. `enteredMines` counts the hit areas the
// detector is inside; it relies on every reported entry being followed by one reported exit.
class PlayerCollisionMediator : public engine::Component {
public:
    void OnMineHitAreaEnter(engine::Collider& other);
    void OnMineHitAreaExit(engine::Collider& other);

    int enteredMines() const { return enteredMines_; }

    static void Describe(engine::scene::FieldsOf<PlayerCollisionMediator>& f);

private:
    PlayerAnimationManager* playerAnimationManager = nullptr;  // received
    int enteredMines_ = 0;
};
