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

    void SetValue(std::string_view key, std::string_view value) override;
    void SetValue(std::string_view key, float value) override;
};

}  // namespace Tessel::uielementcontroller::domain::usecase
