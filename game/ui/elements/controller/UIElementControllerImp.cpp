#include "game/ui/elements/controller/UIElementControllerImp.h"

#include "game/ui/elements/domain/usecase/UIElementControllerManager.h"

namespace Tessel::uielementcontroller::controller {

void UIElementControllerImp::SetValue(const std::string& key, const std::string& value) {
    uIElementControllerManager->SetValue(key, value);
}

void UIElementControllerImp::SetValue(const std::string& key, float value) {
    uIElementControllerManager->SetValue(key, value);
}

}  // namespace Tessel::uielementcontroller::controller
