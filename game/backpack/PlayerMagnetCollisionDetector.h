#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"
#include "engine/scene/FieldsFwd.h"

class PlayerCollisionMediator;

// On the magnet's collider: a loose stone (tag "StoneLoot") entering it is offered to the
// collection through the miner's mediator; leaving is not reported.
class PlayerMagnetCollisionDetector : public engine::Component, public engine::ContactHandler {
public:
    void OnContactEnter(engine::Collider& other) override;

    static void Describe(engine::scene::FieldsOf<PlayerMagnetCollisionDetector>& f);

private:
    PlayerCollisionMediator* playerCollisionMediator = nullptr;  // received
};
