#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"
#include "engine/scene/FieldsFwd.h"

class ExpandCollisionManager;

// On a gate's pay area: the miner (a collider tagged "Player") coming in and going out goes to
// the gate's payment; other tags are ignored.
class ExpandCollisionDetector : public engine::Component, public engine::ContactHandler {
public:
    void OnContactEnter(engine::Collider& other) override;
    void OnContactExit(engine::Collider& other) override;

    static void Describe(engine::scene::FieldsOf<ExpandCollisionDetector>& f);

private:
    ExpandCollisionManager* expandCollisionManager = nullptr;  // received
};
