#pragma once

#include "game/frame/signals/GameResult.h"

namespace signals::gamecontoller {

// A lifecycle signal of the game controller, delivered on a signal bus: the game finished.
struct GameFinishedSignal {
    signals::gamecontoller::GameResult GameResult;
};

}  // namespace signals::gamecontoller
