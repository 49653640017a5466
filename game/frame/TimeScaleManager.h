#pragma once

#include "engine/core/Component.h"

// Freezes and unfreezes game time: Pause sets the time scale to 0, Resume sets it to 1 (not to
// the scale in force before the pause).
class TimeScaleManager : public engine::Component {
public:
    void Pause();
    void Resume();
};
