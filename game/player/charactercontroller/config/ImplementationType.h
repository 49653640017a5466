#pragma once

#include "engine/core/Enum.h"

namespace Tessel::tsCharacterController::config {

// Which movement repository the character controller library uses: the engine's capsule
// character controller, or moving the transform directly.
GEM_ENUM(ImplementationType, EngineCharacterController, ManualTransform)

}  // namespace Tessel::tsCharacterController::config
