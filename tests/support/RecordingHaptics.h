#pragma once

#include <vector>

#include "engine/platform/Haptics.h"

namespace testing_support {

// A device that may or may not vibrate and keeps the length of every pulse asked of it, even
// where it cannot vibrate, so a test sees a pulse that should never have been asked for.
class RecordingHaptics : public engine::Haptics {
public:
    explicit RecordingHaptics(bool canVibrate, std::vector<int>& pulses)
        : canVibrate_(canVibrate), pulses_(pulses) {}

    bool CanVibrate() const override { return canVibrate_; }
    void Pulse(int milliseconds) override { pulses_.push_back(milliseconds); }

private:
    bool canVibrate_;
    std::vector<int>& pulses_;
};

}  // namespace testing_support
