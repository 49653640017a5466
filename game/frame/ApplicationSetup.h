#pragma once

#include "engine/core/Component.h"

// Sets the application's target frame rate to 60 frames per second when it is created.
class ApplicationSetup : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

protected:
    void Awake() override;
};
