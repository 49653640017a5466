#pragma once

#include "game/ui/flow/domain/entity/UIData.h"
#include "game/ui/flow/domain/repository/UIFlowRepo.h"

namespace Tessel::uiFlowController::config {
class UICollection;
}

namespace Tessel::uiFlowController::data::repository {

// Finds panels in the scene's UICollection and switches their objects. Every change is written
// to the trace as {"kind": "panel", "type": ..., "shown": ...}.
class UIFlowRepoImp : public domain::repository::UIFlowRepo {
public:
    explicit UIFlowRepoImp(config::UICollection* uiCollection) : _uiCollection(uiCollection) {}

    void Show(domain::entity::UIType uiType) override;
    void Hide(domain::entity::UIType uiType) override;
    void HideAll() override;

private:
    // The one entry of the type; throws InvalidOperationError for none or several, and
    // NoUIDataOfUITypeFoundException when its object is missing.
    const domain::entity::UIData& FindUIData(domain::entity::UIType uiType) const;

    config::UICollection* _uiCollection;
};

}  // namespace Tessel::uiFlowController::data::repository
