#pragma once

#include "engine/platform/Haptics.h"

namespace engine::web {

// The page's vibration (navigator.vibrate), where the browser offers it.
class WebHaptics : public Haptics {
public:
    WebHaptics();

    bool CanVibrate() const override { return canVibrate_; }
    void Pulse(int milliseconds) override;

private:
    bool canVibrate_;
};

}  // namespace engine::web
