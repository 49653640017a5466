#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"
#include "engine/scene/FieldsFwd.h"

class PlayerCollisionMediator;

// On the miner's hit detector: contacts with rock hit areas (tag "MineHitArea") go to the
// mediator, entries and exits alike; other tags are ignored.
class PlayerCollisionDetector : public engine::Component, public engine::ContactHandler {
public:
    void OnContactEnter(engine::Collider& other) override;
    void OnContactExit(engine::Collider& other) override;

    static void Describe(engine::scene::FieldsOf<PlayerCollisionDetector>& f);

private:
    PlayerCollisionMediator* meditaor = nullptr;  // received
};
