#pragma once

#include "game/ui/flow/domain/entity/UIType.h"

namespace Tessel::uiFlowController::domain::usecase {

// The use-case layer: shows and hides panels by type without raising any event (the gameplay
// HUD calls it directly).
class UIFlowManager {
public:
    virtual ~UIFlowManager() = default;
    virtual void Show(entity::UIType uiType) = 0;
    virtual void Hide(entity::UIType uiType) = 0;
    virtual void HideAll() = 0;
};

}  // namespace Tessel::uiFlowController::domain::usecase
