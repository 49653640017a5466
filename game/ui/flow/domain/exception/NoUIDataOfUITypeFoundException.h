#pragma once

#include <stdexcept>

#include "game/ui/flow/domain/entity/UIType.h"

namespace Tessel::uiFlowController::domain::exception {

// The one entry of a panel type has no scene object (never set, or destroyed):
// "No UIData of type shop found in UICollection".
class NoUIDataOfUITypeFoundException : public std::runtime_error {
public:
    explicit NoUIDataOfUITypeFoundException(entity::UIType uiType);
};

}  // namespace Tessel::uiFlowController::domain::exception
