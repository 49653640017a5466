#pragma once

#include "engine/core/Enum.h"

namespace engine::ui {

// Where a text label sits in its rectangle (UI) or around its object's position (world).
GEM_ENUM(TextAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
         LowerLeft, LowerCenter, LowerRight)

}  // namespace engine::ui
