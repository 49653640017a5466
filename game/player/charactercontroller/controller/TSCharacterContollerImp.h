/*
 * Connects the controller interface to the use-case layer by handing each move on with both values
 * unchanged and no state of its own.
 */
#pragma once

#include "game/player/charactercontroller/controller/TSCharacterContoller.h"
#include "game/player/charactercontroller/domain/usecase/TSCharacterContollerManager.h"

namespace Tessel::tsCharacterController::controller {

class TSCharacterContollerImp : public TSCharacterContoller {
public:
    explicit TSCharacterContollerImp(domain::usecase::TSCharacterContollerManager& manager)
        : characterContollerTransformManager(manager) {}
    void MoveAndRotate(float directionX, float directionZ) override {
        characterContollerTransformManager.MoveAndRotate(directionX, directionZ);
    }

private:
    // Held by reference and not owned: the manager must live at least as long as this controller.
    domain::usecase::TSCharacterContollerManager& characterContollerTransformManager;
};

}  // namespace Tessel::tsCharacterController::controller
