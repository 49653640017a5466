#pragma once

#include "engine/core/Event.h"
#include "game/ui/flow/domain/entity/UIType.h"

namespace Tessel::uiFlowController::controller {

// The public entry of the panel flow library: shows and hides panels by type and announces each
// completed call. Every show or hide is immediate; the event follows at once, on the caller's
// stack. A failed lookup throws before anything changes, and then no event is raised.
class UIFlowController {
public:
    virtual ~UIFlowController() = default;

    // Raised after Show, with the type shown. Handlers may show or hide panels.
    virtual engine::Event<domain::entity::UIType>& OnShowFinish() = 0;
    // Raised after Hide, with the type hidden. Handlers may show or hide panels.
    virtual engine::Event<domain::entity::UIType>& OnHideFinish() = 0;
    // Raised once after HideAll, after the last panel is hidden. Handlers may show panels.
    virtual engine::Event<>& OnHideAllFinish() = 0;

    virtual void Show(domain::entity::UIType uiType) = 0;
    virtual void Hide(domain::entity::UIType uiType) = 0;
    virtual void HideAll() = 0;
};

}  // namespace Tessel::uiFlowController::controller
