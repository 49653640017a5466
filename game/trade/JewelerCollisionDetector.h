#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"
#include "engine/scene/FieldsFwd.h"

class JewelerManager;

// On a jeweler station's area: the miner (a collider tagged "Player") coming in and going out
// goes to the station; other tags are ignored.
class JewelerCollisionDetector : public engine::Component, public engine::ContactHandler {
public:
    void OnContactEnter(engine::Collider& other) override;
    void OnContactExit(engine::Collider& other) override;

    static void Describe(engine::scene::FieldsOf<JewelerCollisionDetector>& f);

private:
    JewelerManager* jewelerManager = nullptr;  // received
};
