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

RenderScaleChooser::RenderScaleChooser(const Settings& settings)
    : settings_(settings), probeWait_(settings.probeSeconds) {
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

    if (settings_.paced) {
        UpdatePaced(elapsed);
        return scale_;
    }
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

void RenderScaleChooser::UpdatePaced(float elapsed) {
    const bool over = smoothed_ > settings_.budgetSeconds * settings_.pacedOverShare;
    overFor_ = over ? overFor_ + elapsed : 0.0f;
    underFor_ = over ? 0.0f : underFor_ + elapsed;
    if (sinceTry_ >= 0.0f) {
        sinceTry_ += elapsed;
    }
    const float lower = std::max(settings_.floor, scale_ - settings_.step);
    const float higher = std::min(MAX_RENDER_SCALE, scale_ + settings_.step);
    if (overFor_ >= settings_.holdSeconds && lower < scale_) {
        if (sinceTry_ >= 0.0f && sinceTry_ < 2.0f * settings_.holdSeconds) {
            // The try failed: the frames were over from soon after it.
            probeWait_ = std::min(probeWait_ * 2.0f, settings_.longestProbeSeconds);
        }
        sinceTry_ = -1.0f;
        scale_ = lower;
    } else if (underFor_ >= probeWait_ && higher > scale_) {
        scale_ = higher;
        sinceTry_ = 0.0f;
    } else {
        if (sinceTry_ >= 2.0f * settings_.holdSeconds) {
            // The try held.
            probeWait_ = settings_.probeSeconds;
            sinceTry_ = -1.0f;
        }
        return;
    }
    overFor_ = 0.0f;
    underFor_ = 0.0f;
}

}  // namespace engine
