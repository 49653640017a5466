#pragma once

#include "engine/platform/WindowRunner.h"

namespace engine::scene {
class Registry;
}

namespace engine::web {

// Plays the game in the page's canvas: opens the session and hands its frames to the browser's
// animation frames, then returns to the browser without unwinding (the game lives on in the
// page). Returns the exit status only when the game cannot start; the reasons went to the
// console. A lost GL context (phones lose them under memory pressure) stops the frames; when the
// browser gives it back, the renderer makes its GL objects anew and the game goes on.
//
// The page hears of the game through optional functions on emscripten's Module:
// `onGameShown()` once the first frame is drawn, `onGameStopped(status)` when the game ends
// (an error in a frame). `Module._gemisles_state()` answers the state as `gemisles sim --state`
// prints it, as JSON text (a C string), for tests. `Module._gemisles_stop()` stops the game for
// good (another tab takes it over); the page writes out the saved progress and shows why.
// `Module._gemisles_set_safe_area(top, right, bottom, left)` hands the game's layout the screen's
// safe area, in CSS pixels (the page's points).
int PlayInBrowser(const scene::Registry& registry, const WindowOptions& options);

}  // namespace engine::web
