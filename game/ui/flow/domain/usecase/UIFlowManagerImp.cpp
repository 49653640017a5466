/*
 * Hands each call straight to the repository. No event is raised here, and whatever the repository
 * throws passes through to the caller.
 */
#include "game/ui/flow/domain/usecase/UIFlowManagerImp.h"

#include "game/ui/flow/domain/repository/UIFlowRepo.h"

namespace Tessel::uiFlowController::domain::usecase {

void UIFlowManagerImp::Show(entity::UIType uiType) {
    _uiFlowRepo->Show(uiType);
}

void UIFlowManagerImp::Hide(entity::UIType uiType) {
    _uiFlowRepo->Hide(uiType);
}

void UIFlowManagerImp::HideAll() {
    _uiFlowRepo->HideAll();
}

}  // namespace Tessel::uiFlowController::domain::usecase
