#pragma once

// The four lifecycle signals of the game controller, delivered on a signal bus.
namespace signals::gamecontoller {

struct GameStartedSignal {};
struct GamePausedSignal {};
struct GameResumedSignal {};

// The outcome of a finished game; it carries nothing.
struct GameResult {};

struct GameFinishedSignal {
    signals::gamecontoller::GameResult GameResult;
};

}  // namespace signals::gamecontoller
