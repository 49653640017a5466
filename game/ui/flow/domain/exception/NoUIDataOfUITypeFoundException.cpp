/*
 * Formats the message while constructing the base class, using the panel type's name instead of
 * its number, so what() can be logged as it is.
 */
#include "game/ui/flow/domain/exception/NoUIDataOfUITypeFoundException.h"

#include <fmt/format.h>

namespace Tessel::uiFlowController::domain::exception {

NoUIDataOfUITypeFoundException::NoUIDataOfUITypeFoundException(entity::UIType uiType)
    : std::runtime_error(fmt::format("No {0} of type {1} found in UICollection", "UIData",
                                     engine::EnumName(uiType))) {}

}  // namespace Tessel::uiFlowController::domain::exception
