#pragma once

namespace signals::gamecontoller {

// A lifecycle signal of the game controller, delivered on a signal bus: the game was paused.
struct GamePausedSignal {};

}  // namespace signals::gamecontoller
