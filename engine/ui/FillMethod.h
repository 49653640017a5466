#pragma once

#include "engine/core/Enum.h"

namespace engine::ui {

// How an image shows its fill amount: not at all (always whole), as a bar growing from the left
// edge, or as a ring sector growing clockwise from the top.
GEM_ENUM(FillMethod, None, Horizontal, Radial)

}  // namespace engine::ui
