/*
 * Moves the game through its lifecycle by firing a signal and then updating its flags, so the
 * flags still show the old state while Fire runs. Pausing works by setting the time scale to 0,
 * and elapsed time comes from the calculator, which listens to the same signals.
 */
#include "game/frame/GameController.h"

#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "game/frame/GameTimeCalculator.h"
#include "game/frame/signals/GameFinishedSignal.h"
#include "game/frame/signals/GamePausedSignal.h"
#include "game/frame/signals/GameResumedSignal.h"
#include "game/frame/signals/GameStartedSignal.h"

namespace GAMEPLAY {

using namespace signals::gamecontoller;

GameController::GameController(engine::di::SignalBus& signalBus,
                               IGameTimeCalculator& gameTimeCalculator, engine::Time& time)
    : signalBus_(signalBus), gameTimeCalculator_(gameTimeCalculator), time_(time) {}

void GameController::StartGame() {
    signalBus_.Fire(GameStartedSignal{});
    isGameStarted_ = true;
}

void GameController::FinishGame(bool /*isWon*/) {
    // Resuming first restores the time scale and closes the pause before the finish is signalled.
    if (isGamePaused_) {
        Resume();
    }
    signalBus_.Fire(GameFinishedSignal{GameResult{}});
    isGameFinished_ = true;
}

void GameController::Pause() {
    if (!isGameStarted_ || isGameFinished_ || isGamePaused_) {
        return;
    }
    signalBus_.Fire(GamePausedSignal{});
    // A scale of 0.5 is stored, replaced by 0 and restored by Resume. The guard above keeps a
    // second Pause from storing 0.
    timeScaleBeforePause_ = time_.timeScale();
    time_.SetTimeScale(0.0f);
    isGamePaused_ = true;
}

void GameController::Resume() {
    if (!isGamePaused_) {
        return;
    }
    signalBus_.Fire(GameResumedSignal{});
    time_.SetTimeScale(timeScaleBeforePause_);
    isGamePaused_ = false;
}

float GameController::elapsedTime() const {
    return gameTimeCalculator_.GameTime();
}

}  // namespace GAMEPLAY
