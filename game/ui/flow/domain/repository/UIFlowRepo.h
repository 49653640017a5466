#pragma once

#include "game/ui/flow/domain/entity/UIType.h"

namespace Tessel::uiFlowController::domain::repository {

// The repository layer: knows the scene's table of panels and switches their objects.
class UIFlowRepo {
public:
    virtual ~UIFlowRepo() = default;
    // Makes the one panel of the type active or inactive; throws when the table has no usable
    // entry for it.
    virtual void Show(entity::UIType uiType) = 0;
    virtual void Hide(entity::UIType uiType) = 0;
    // Makes every panel of the table inactive, in table order, without looking types up; an entry
    // without its object throws when its turn comes.
    virtual void HideAll() = 0;
};

}  // namespace Tessel::uiFlowController::domain::repository
