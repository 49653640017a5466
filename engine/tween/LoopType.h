#pragma once

#include "engine/core/Enum.h"

namespace engine::tween {

// How a looping tween begins its next pass: Restart jumps back to the start value and plays
// forward again; Yoyo plays the next pass backwards, so the value swings between its two ends.
GEM_ENUM(LoopType, Restart, Yoyo)

}  // namespace engine::tween
