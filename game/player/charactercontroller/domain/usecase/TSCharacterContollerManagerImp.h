/*
 * Passes each move from the controller layer to whichever repository was bound, without changing
 * the values or knowing which kind it is.
 */
#pragma once

#include "game/player/charactercontroller/domain/repository/TSCharacterContollerRepo.h"
#include "game/player/charactercontroller/domain/usecase/TSCharacterContollerManager.h"

namespace Tessel::tsCharacterController::domain::usecase {

class TSCharacterContollerManagerImp : public TSCharacterContollerManager {
public:
    explicit TSCharacterContollerManagerImp(repository::TSCharacterContollerRepo& repo)
        : characterContollerRepo(repo) {}
    void MoveAndRotate(float directionX, float directionZ) override {
        characterContollerRepo.MoveAndRotate(directionX, directionZ);
    }

private:
    // Not owned: the repository must live at least as long as this manager.
    repository::TSCharacterContollerRepo& characterContollerRepo;
};

}  // namespace Tessel::tsCharacterController::domain::usecase
