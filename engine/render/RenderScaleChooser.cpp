#include "engine/render/RenderScaleChooser.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A frame longer than this (a stop in a debugger, a window being dragged) counts as this long
// towards the hold.
constexpr float MAX_FRAME_SECONDS = 0.25f;
// A frame's work counts at most as this many budgets in the average, so that one hitch cannot
// hold the average over the budget for the whole hold.
constexpr float MAX_BUDGETS_A_FRAME = 4.0f;

}  // namespace

RenderScaleChooser::RenderScaleChooser(const Settings& settings) : settings_(settings) {
    settings_.floor = std::clamp(settings_.floor, MIN_RENDER_SCALE, MAX_RENDER_SCALE);
}

float RenderScaleChooser::Update(float workSeconds, float elapsedSeconds) {
    const float work = std::clamp(workSeconds, 0.0f, settings_.budgetSeconds * MAX_BUDGETS_A_FRAME);
    const float elapsed = std::clamp(elapsedSeconds, 0.0f, MAX_FRAME_SECONDS);
    // Smoothing by time rather than by frames, so a slow frame weighs as much as the time it took.
    const float weight =
        measured_ ? 1.0f - std::exp(-elapsed / std::max(settings_.smoothingSeconds, 1e-3f)) : 1.0f;
    smoothed_ += (work - smoothed_) * weight;
    measured_ = true;

    const float lower = std::max(settings_.floor, scale_ - settings_.step);
    const float higher = std::min(MAX_RENDER_SCALE, scale_ + settings_.step);
    // Most of a drawn frame is shading, which grows with the pixels: the square of the scale.
    const float grown = smoothed_ * (higher * higher) / (scale_ * scale_);
    overFor_ = smoothed_ > settings_.budgetSeconds ? overFor_ + elapsed : 0.0f;
    underFor_ =
        grown <= settings_.budgetSeconds * settings_.raiseMargin ? underFor_ + elapsed : 0.0f;

    if (overFor_ >= settings_.holdSeconds && lower < scale_) {
        scale_ = lower;
    } else if (underFor_ >= settings_.holdSeconds && higher > scale_) {
        scale_ = higher;
    } else {
        return scale_;
    }
    overFor_ = 0.0f;
    underFor_ = 0.0f;
    return scale_;
}

}  // namespace engine
