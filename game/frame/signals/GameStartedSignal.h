#pragma once

namespace signals::gamecontoller {

// A lifecycle signal of the game controller, delivered on a signal bus: the game started.
struct GameStartedSignal {};

}  // namespace signals::gamecontoller
