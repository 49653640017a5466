#pragma once

#include <cstdint>

union SDL_Event;

namespace engine {

class Input;

// What the window's own events tell the window loop: whether to close, whether the game stands
// still (the window has lost focus or is minimised), whether the drawable changed size, and
// whether the system asked for the window to be drawn again (exposed, resized or restored) while
// the game stands still. Such a redraw shows the last frame again, at most every
// PAUSED_REDRAW_SECONDS however often the system asks, and never while minimised.
class WindowActivity {
public:
    static constexpr double PAUSED_REDRAW_SECONDS = 0.1;

    explicit WindowActivity(std::uint32_t windowId) : windowId_(windowId) {}

    // Takes one event; events of other windows are ignored. Losing focus releases the input.
    void Handle(const SDL_Event& event, Input& input);

    bool quit() const { return quit_; }
    bool paused() const { return !focused_ || minimised_; }
    bool minimised() const { return minimised_; }
    // Whether the drawable may have changed size since the last call (true the first time).
    bool TakeResized();
    // Whether to show the last frame again now (`now` in seconds of real time, from any start):
    // asked for since the last redraw, not minimised, and the last redraw at least
    // PAUSED_REDRAW_SECONDS ago. A request it defers stays for a later call.
    bool TakeRedraw(double now);

private:
    std::uint32_t windowId_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool resized_ = true;
    bool redrawAsked_ = false;
    double lastRedraw_ = 0.0;
    bool redrawn_ = false;
};

}  // namespace engine
