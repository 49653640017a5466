/*
 * Turns SDL's window events into flags that the window loop asks for. Handle sets them;
 * TakeResized and TakeRedraw clear what they report, so a request is answered once, while quit
 * stays set.
 */
#include "engine/platform/WindowActivity.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

void WindowActivity::Handle(const SDL_Event& e, Input& input) {
    if (e.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    // The type is tested first because e.window is the valid part of the event union just for
    // window events.
    if (e.type != SDL_WINDOWEVENT || e.window.windowID != windowId_) {
        return;
    }
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            input.ReleaseAll();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Cleared before paused() is asked, so a restored window wants a redraw just when it
            // still lacks focus.
            minimised_ = false;
            redrawAsked_ = redrawAsked_ || paused();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized_ = true;
            redrawAsked_ = redrawAsked_ || paused();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // While the game runs, its next frame draws the window anyway.
            redrawAsked_ = redrawAsked_ || paused();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

bool WindowActivity::TakeResized() {
    const bool resized = resized_;
    resized_ = false;
    return resized;
}

bool WindowActivity::TakeRedraw(double now) {
    // redrawn_ lets the first redraw through whatever the clock's start. After one at 2.00 s, a
    // request at 2.04 s is refused but kept, and a call at 2.12 s grants it.
    if (!redrawAsked_ || minimised_ || (redrawn_ && now - lastRedraw_ < PAUSED_REDRAW_SECONDS)) {
        return false;
    }
    redrawAsked_ = false;
    redrawn_ = true;
    lastRedraw_ = now;
    return true;
}

}  // namespace engine
