#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"
#include "engine/scene/FieldsFwd.h"

class MineCollisionMediator;

// On the rock's body collider: a pickaxe (a collider tagged "Axe") starting to touch it goes to
// the rock's mediator; other tags and ends of contact are ignored.
class MineCollisionDetector : public engine::Component, public engine::ContactHandler {
public:
    void OnContactEnter(engine::Collider& other) override;

    static void Describe(engine::scene::FieldsOf<MineCollisionDetector>& f);

private:
    MineCollisionMediator* mineCollisionMediator = nullptr;  // received
};
