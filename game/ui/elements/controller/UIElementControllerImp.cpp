/*
 * Hands each write to the use-case manager, with the overload picked by value type: text or float.
 * The manager pointer must be filled before the first write.
 */
#include "game/ui/elements/controller/UIElementControllerImp.h"

#include "game/ui/elements/domain/usecase/UIElementControllerManager.h"

namespace Tessel::uielementcontroller::controller {

void UIElementControllerImp::SetValue(std::string_view key, std::string_view value) {
    uIElementControllerManager->SetValue(key, value);
}

void UIElementControllerImp::SetValue(std::string_view key, float value) {
    uIElementControllerManager->SetValue(key, value);
}

}  // namespace Tessel::uielementcontroller::controller
