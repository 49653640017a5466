/*
 * Runs each request through the manager first and raises the matching event second. If the manager
 * throws, the raise is skipped and handlers hear nothing.
 */
#include "game/ui/flow/controller/UIFlowControllerImp.h"

#include "game/ui/flow/domain/usecase/UIFlowManager.h"

namespace Tessel::uiFlowController::controller {

void UIFlowControllerImp::Show(domain::entity::UIType uiType) {
    _uiFlowManager->Show(uiType);
    onShowFinish.Raise(uiType);
}

void UIFlowControllerImp::Hide(domain::entity::UIType uiType) {
    _uiFlowManager->Hide(uiType);
    onHideFinish.Raise(uiType);
}

void UIFlowControllerImp::HideAll() {
    _uiFlowManager->HideAll();
    onHideAllFinish.Raise();
}

}  // namespace Tessel::uiFlowController::controller
