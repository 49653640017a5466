#include "game/ui/elements/domain/usecase/UIElementControllerManagerImp.h"

#include "game/ui/elements/domain/repository/UIElementControllerRepo.h"

namespace Tessel::uielementcontroller::domain::usecase {

void UIElementControllerManagerImp::SetValue(const std::string& key, const std::string& value) {
    uIElementControllerRepo->SetValue(key, value);
}

void UIElementControllerManagerImp::SetValue(const std::string& key, float value) {
    uIElementControllerRepo->SetValue(key, value);
}

}  // namespace Tessel::uielementcontroller::domain::usecase
