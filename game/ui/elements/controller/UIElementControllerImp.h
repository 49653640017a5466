#pragma once

#include "game/ui/elements/controller/UIElementController.h"

namespace Tessel::uielementcontroller::domain::usecase {
class UIElementControllerManager;
}

namespace Tessel::uielementcontroller::controller {

// Forwards both writes unchanged to the use-case layer.
class UIElementControllerImp : public UIElementController {
public:
    // Filled by the installer after construction.
    domain::usecase::UIElementControllerManager* uIElementControllerManager = nullptr;

    void SetValue(std::string_view key, std::string_view value) override;
    void SetValue(std::string_view key, float value) override;
};

}  // namespace Tessel::uielementcontroller::controller
