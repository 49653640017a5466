#pragma once

namespace signals::gamecontoller {

// The outcome of a finished game; it carries nothing.
struct GameResult {};

}  // namespace signals::gamecontoller
