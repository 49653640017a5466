#pragma once

namespace Tessel::tsCharacterController::domain::usecase {

// The use-case layer: passes each move to the repository unchanged.
class TSCharacterContollerManager {
public:
    virtual ~TSCharacterContollerManager() = default;
    virtual void MoveAndRotate(float directionX, float directionZ) = 0;
};

}  // namespace Tessel::tsCharacterController::domain::usecase
