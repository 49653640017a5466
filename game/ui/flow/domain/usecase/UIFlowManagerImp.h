/*
 * Declares the manager as a thin layer over the repository interface. It holds a plain pointer
 * that it neither owns nor tests for null, so the repository must outlive it.
 */
#pragma once

#include "game/ui/flow/domain/usecase/UIFlowManager.h"

namespace Tessel::uiFlowController::domain::repository {
class UIFlowRepo;
}

namespace Tessel::uiFlowController::domain::usecase {

// Passes every call on to the repository.
class UIFlowManagerImp : public UIFlowManager {
public:
    explicit UIFlowManagerImp(repository::UIFlowRepo* uiFlowRepo) : _uiFlowRepo(uiFlowRepo) {}

    void Show(entity::UIType uiType) override;
    void Hide(entity::UIType uiType) override;
    void HideAll() override;

private:
    repository::UIFlowRepo* _uiFlowRepo;
};

}  // namespace Tessel::uiFlowController::domain::usecase
