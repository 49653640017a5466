#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class PlayerAnimationManager;
class PlayerStoneCollectingManager;

// Turns the miner's contacts with rock hit areas into the swing: entering any hit area starts
// (or restarts) it, and leaving the last one stops it. `enteredMines` counts the hit areas the
// detector is inside; it relies on every reported entry being followed by one reported exit.
class PlayerCollisionMediator : public engine::Component {
public:
    void OnMineHitAreaEnter(engine::Collider& other);
    void OnMineHitAreaExit(engine::Collider& other);
    // A loose stone reached the magnet: offered to the collection unchanged.
    void StoneLootEnteredPlayer(engine::SceneObject& stoneLootGO);

    int enteredMines() const { return enteredMines_; }

    static void Describe(engine::scene::FieldsOf<PlayerCollisionMediator>& f);

private:
    PlayerAnimationManager* playerAnimationManager = nullptr;              // received
    PlayerStoneCollectingManager* playerStoneCollectingManager = nullptr;  // received
    int enteredMines_ = 0;
};
