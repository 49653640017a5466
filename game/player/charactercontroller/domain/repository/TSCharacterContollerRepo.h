#pragma once

namespace Tessel::tsCharacterController::domain::repository {

// Moves and turns the character one frame's worth, by one of the interchangeable repositories.
class TSCharacterContollerRepo {
public:
    virtual ~TSCharacterContollerRepo() = default;
    virtual void MoveAndRotate(float directionX, float directionZ) = 0;
};

}  // namespace Tessel::tsCharacterController::domain::repository
