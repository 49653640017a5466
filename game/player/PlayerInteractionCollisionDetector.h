#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"
#include "engine/scene/FieldsFwd.h"

class PlayerIneractionMediator;

// On the miner's interaction collider: touching the exchange ("Exchange") or the shop
// ("UpgradeShop") tells the mediator, first match wins; of the ends, only leaving the exchange
// is told. Other tags are ignored.
class PlayerInteractionCollisionDetector : public engine::Component, public engine::ContactHandler {
public:
    void OnContactEnter(engine::Collider& other) override;
    void OnContactExit(engine::Collider& other) override;

    static void Describe(engine::scene::FieldsOf<PlayerInteractionCollisionDetector>& f);

private:
    PlayerIneractionMediator* playerIneractionMediator = nullptr;  // received
};
