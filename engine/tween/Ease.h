#pragma once

#include "engine/core/Enum.h"

namespace engine::tween {

// Ease curves: how a tween's progress through its time (0 at the start, 1 at the end) maps to the
// share of the way from its start value to its end value. "In" curves start slowly, "Out" curves
// end slowly, "InOut" curves do both. Scene data names them as written here ("OutQuad").
GEM_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
         InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
         InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
         InOutElastic, InBounce, OutBounce, InOutBounce)

// The ease of every tween that is not given another: a quick start that settles softly.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The eased share at progress t in [0, 1]. Every curve gives exactly 0 at 0 and 1 at 1; back and
// elastic curves leave [0, 1] in between.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
