#pragma once

namespace Tessel::tsCharacterController::controller {

// The character controller library's entry: move and turn the character one frame's worth
// towards (directionX, 0, directionZ) in world space.
class TSCharacterContoller {
public:
    virtual ~TSCharacterContoller() = default;
    virtual void MoveAndRotate(float directionX, float directionZ) = 0;
};

}  // namespace Tessel::tsCharacterController::controller
