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

    void SetValue(const std::string& key, const std::string& value) override;
    void SetValue(const std::string& key, float value) override;
};

}  // namespace Tessel::uielementcontroller::controller
