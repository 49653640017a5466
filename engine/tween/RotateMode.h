#pragma once

#include "engine/core/Enum.h"

namespace engine::tween {

// How a rotation tween reads its Euler angles (degrees). Fast turns the local rotation to the one
// the angles describe, the short way round. LocalAxisAdd adds the angles to the local rotation,
// turning about the object's own axes, so 360 about an axis is one whole turn.
GEM_ENUM(RotateMode, Fast, LocalAxisAdd)

}  // namespace engine::tween
