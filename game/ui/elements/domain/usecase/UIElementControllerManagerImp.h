#pragma once

#include "game/ui/elements/domain/usecase/UIElementControllerManager.h"

namespace Tessel::uielementcontroller::domain::repository {
class UIElementControllerRepo;
}

namespace Tessel::uielementcontroller::domain::usecase {

// Forwards both writes unchanged to the repository.
class UIElementControllerManagerImp : public UIElementControllerManager {
public:
    // Filled by the installer after construction.
    repository::UIElementControllerRepo* uIElementControllerRepo = nullptr;

    void SetValue(const std::string& key, const std::string& value) override;
    void SetValue(const std::string& key, float value) override;
};

}  // namespace Tessel::uielementcontroller::domain::usecase
