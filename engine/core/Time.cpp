/*
 * Advances the game clock, the real clock and the frame count together, or takes them over from
 * another Time.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double unscaledSeconds) {
    unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    // Uses the double step, not deltaTime_, so float rounding of the step does not add up.
    time_ += unscaledSeconds * static_cast<double>(timeScale_);
    realtime_ += unscaledSeconds;
    ++frameCount_;
}

void Time::ContinueFrom(const Time& earlier) {
    time_ = earlier.time_;
    realtime_ = earlier.realtime_;
    frameCount_ = earlier.frameCount_;
}

}  // namespace engine
