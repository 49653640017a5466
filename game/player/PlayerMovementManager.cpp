/*
 * Polls the joystick once a frame and drives both the movement and the running flag from the same
 * test, so that the two agree. The last stick values stay in fields.
 */
#include "game/player/PlayerMovementManager.h"

#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/ui/Joystick.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/player/charactercontroller/controller/TSCharacterContoller.h"

void PlayerMovementManager::Describe(engine::scene::FieldsOf<PlayerMovementManager>& f) {
    f.Field("deadZone", &PlayerMovementManager::deadZone)
        .Receive("tsCharacterContoller", &PlayerMovementManager::tsCharacterContoller)
        .Receive("joystick", &PlayerMovementManager::joystick)
        .Receive("playerAnimationManager", &PlayerMovementManager::playerAnimationManager);
}

float PlayerMovementManager::AbsSum(float a, float b) {
    return std::abs(a) + std::abs(b);
}

void PlayerMovementManager::Update() {
    horizontal = joystick->Horizontal();
    vertical = joystick->Vertical();
    absSum = AbsSum(horizontal, vertical);
    // The sum is not the stick's length: 0.06 and -0.06 add up to 0.12 and pass a dead zone of
    // 0.1, though the length is about 0.085.
    if (absSum > deadZone) {
        tsCharacterContoller->MoveAndRotate(horizontal, vertical);
        playerAnimationManager->StartRunning();
    } else {
        playerAnimationManager->StopRunning();
    }
}
