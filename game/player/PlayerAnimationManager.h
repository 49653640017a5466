#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Animator;
}

class PlayerPickaxeHoldPosManager;

// The miner's animation switches: running (set by the movement every frame) and hitting (set by
// the contact handling, together with the pickaxe pose).
class PlayerAnimationManager : public engine::Component {
public:
    void StartRunning();
    void StopRunning();
    void StartHitting();
    void StopHitting();
    static void Describe(engine::scene::FieldsOf<PlayerAnimationManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    engine::Animator* animator = nullptr;
    PlayerPickaxeHoldPosManager* playerPickaxeHoldPosManager = nullptr;
};
