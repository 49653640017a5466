#pragma once

#include "engine/platform/WindowRunner.h"

namespace engine::scene {
class Registry;
}

namespace engine::web {

// Plays the game in the page's canvas: opens the session and hands its frames to the browser's
// animation frames, then returns to the browser without unwinding (the game lives on in the
// page). Returns the exit status only when the game cannot start; the reasons went to the
// console.
//
// The page hears of the game through optional functions on emscripten's Module:
// `onGameShown()` once the first frame is drawn, `onGameStopped(status)` when the game ends
// (an error in a frame). `Module._gemisles_state()` answers the state as `gemisles sim --state`
// prints it, as JSON text (a C string), for tests.
int PlayInBrowser(const scene::Registry& registry, const WindowOptions& options);

}  // namespace engine::web
