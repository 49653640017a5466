#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Collider;
}

class MineManager;

// Hands the contacts of a rock's body to its MineManager.
class MineCollisionMediator : public engine::Component {
public:
    void OnAxeEnter(engine::Collider& other);

    static void Describe(engine::scene::FieldsOf<MineCollisionMediator>& f);

private:
    MineManager* mineManager = nullptr;  // received
};
