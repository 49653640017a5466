#pragma once

namespace signals::gamecontoller {

// A lifecycle signal of the game controller, delivered on a signal bus: the game was paused.
// Fired by GameController just before its state changes (it still reads the old state); a
// handler records the moment on the wall clock and must not call back into the controller.
struct GamePausedSignal {};

}  // namespace signals::gamecontoller
