#pragma once

namespace engine {

// The scales the world's 3D may be drawn at: a fraction of the window's pixels on each axis.
inline constexpr float MIN_RENDER_SCALE = 0.25f;
inline constexpr float MAX_RENDER_SCALE = 1.0f;

// Chooses the render scale from the measured frame time so that a frame fits its budget (1 / the
// target frame rate). Frame times are smoothed; the scale steps down when the smoothed time has
// stayed over the budget for `holdSeconds`, and steps back up when it has stayed low enough for
// as long that the frame, grown by the pixels the next step adds, would still fit with a margin.
// Each change starts the hold again, so the scale never changes twice within `holdSeconds`.
// A pure rule: frame times in, the scale out; it reads no clock.
//
// Where the display paces the frames (a browser's animation frames, whose drawing the page cannot
// wait for), the time measured is the gap from one frame to the next: it never falls under the
// display's interval, so it tells a frame over the budget (the gap past `pacedOverShare` of it)
// but not how much room a fitting frame leaves. There the scale is raised by trying the next step
// once the frames have fitted for `probeSeconds`; a try that the frames then fail (over for
// `holdSeconds` within twice `holdSeconds` of it) is taken back, and the wait before the next try
// doubles (up to `longestProbeSeconds`); a try that holds brings the wait back to `probeSeconds`.
class RenderScaleChooser {
public:
    struct Settings {
        float budgetSeconds = 1.0f / 60.0f;
        float floor = 0.5f;
        float step = 0.125f;
        float holdSeconds = 1.0f;
        // Time constant of the smoothing, in seconds of frames.
        float smoothingSeconds = 0.25f;
        // The next scale up must be predicted to take at most this share of the budget.
        float raiseMargin = 0.85f;
        // The frames are paced by the display (see above).
        bool paced = false;
        float pacedOverShare = 1.5f;
        float probeSeconds = 3.0f;
        float longestProbeSeconds = 48.0f;
    };

    RenderScaleChooser() : RenderScaleChooser(Settings{}) {}
    explicit RenderScaleChooser(const Settings& settings);

    // Takes one frame: `workSeconds` it took to step and draw, `elapsedSeconds` from the start of
    // the last frame (its work and its wait); returns the scale for the next frame.
    float Update(float workSeconds, float elapsedSeconds);

    // A new budget (the target frame rate changed); the scale and what was measured stay.
    void SetBudget(float seconds) { settings_.budgetSeconds = seconds; }
    float budget() const { return settings_.budgetSeconds; }

    float scale() const { return scale_; }
    float smoothedSeconds() const { return smoothed_; }

private:
    // The paced rule (see above), after the smoothing.
    void UpdatePaced(float elapsed);

    Settings settings_;
    float scale_ = MAX_RENDER_SCALE;
    float smoothed_ = 0.0f;
    bool measured_ = false;
    float overFor_ = 0.0f;
    float underFor_ = 0.0f;
    // Paced: the wait before the next try of a higher scale, and how long ago the last try was
    // made (negative: none is on trial).
    float probeWait_ = 0.0f;
    float sinceTry_ = -1.0f;
};

}  // namespace engine
