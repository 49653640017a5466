#pragma once

namespace signals::gamecontoller {

// A lifecycle signal of the game controller, delivered on a signal bus: the paused game resumed.
struct GameResumedSignal {};

}  // namespace signals::gamecontoller
