#pragma once

#include "game/frame/signals/GameResult.h"

namespace signals::gamecontoller {

// A lifecycle signal of the game controller, delivered on a signal bus: the game finished.
// Fired by GameController just before its state changes (it still reads the old state); a
// handler records the moment on the wall clock and must not call back into the controller.
struct GameFinishedSignal {
    signals::gamecontoller::GameResult GameResult;
};

}  // namespace signals::gamecontoller
