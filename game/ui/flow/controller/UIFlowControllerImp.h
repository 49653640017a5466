/*
 * Declares the controller that joins the manager's panel switching to three completion events. The
 * events live inside the controller and are handed out by reference, so a reference must not be
 * used once the controller is gone.
 */
#pragma once

#include "game/ui/flow/controller/UIFlowController.h"

namespace Tessel::uiFlowController::domain::usecase {
class UIFlowManager;
}

namespace Tessel::uiFlowController::controller {

// Calls the use-case layer, then raises the matching completion event.
class UIFlowControllerImp : public UIFlowController {
public:
    // The manager is neither owned nor tested for null; it must outlive the controller.
    explicit UIFlowControllerImp(domain::usecase::UIFlowManager* uiFlowManager)
        : _uiFlowManager(uiFlowManager) {}

    engine::Event<domain::entity::UIType>& OnShowFinish() override { return onShowFinish; }
    engine::Event<domain::entity::UIType>& OnHideFinish() override { return onHideFinish; }
    engine::Event<>& OnHideAllFinish() override { return onHideAllFinish; }

    void Show(domain::entity::UIType uiType) override;
    void Hide(domain::entity::UIType uiType) override;
    void HideAll() override;

private:
    // The strings carry the names of the interface and its accessor, not of this class and field.
    engine::Event<domain::entity::UIType> onShowFinish{"UIFlowController", "OnShowFinish"};
    engine::Event<domain::entity::UIType> onHideFinish{"UIFlowController", "OnHideFinish"};
    engine::Event<> onHideAllFinish{"UIFlowController", "OnHideAllFinish"};
    domain::usecase::UIFlowManager* _uiFlowManager;
};

}  // namespace Tessel::uiFlowController::controller
