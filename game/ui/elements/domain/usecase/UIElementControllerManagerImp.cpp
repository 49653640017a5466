/*
 * Passes both kinds of write on to the repository, so its exceptions reach the caller as thrown.
 * The repository pointer must be set before the first call.
 */
#include "game/ui/elements/domain/usecase/UIElementControllerManagerImp.h"

#include "game/ui/elements/domain/repository/UIElementControllerRepo.h"

namespace Tessel::uielementcontroller::domain::usecase {

void UIElementControllerManagerImp::SetValue(std::string_view key, std::string_view value) {
    uIElementControllerRepo->SetValue(key, value);
}

void UIElementControllerManagerImp::SetValue(std::string_view key, float value) {
    uIElementControllerRepo->SetValue(key, value);
}

}  // namespace Tessel::uielementcontroller::domain::usecase
