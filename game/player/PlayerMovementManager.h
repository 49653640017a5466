#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Joystick;
}
namespace Tessel::tsCharacterController::controller {
class TSCharacterContoller;
}

class PlayerAnimationManager;

// Walks the miner where the joystick points: every frame, when |horizontal| + |vertical| is
// above the dead zone, the raw stick goes to the character controller and the running switch is
// set; otherwise the miner stands and the switch is cleared.
class PlayerMovementManager : public engine::Component {
public:
    static float AbsSum(float a, float b);
    static void Describe(engine::scene::FieldsOf<PlayerMovementManager>& f);

protected:
    void Update() override;

private:
    // |horizontal| + |vertical| of the stick (0..2) at or below which the miner stands.
    float deadZone = 0.1f;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float absSum = 0.0f;
    Tessel::tsCharacterController::controller::TSCharacterContoller* tsCharacterContoller = nullptr;
    engine::ui::Joystick* joystick = nullptr;
    PlayerAnimationManager* playerAnimationManager = nullptr;
};
