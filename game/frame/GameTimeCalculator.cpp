/*
 * Measures a game's length from wall clock readings taken when the lifecycle signals arrive, so a
 * time scale of 0 does not affect it. Each resume adds its pause to a running total, which
 * GameTime subtracts from the span between start and finish.
 */
#include "game/frame/GameTimeCalculator.h"

#include "engine/di/SignalBus.h"

namespace GAMEPLAY {

using namespace signals::gamecontoller;

GameTimeCalculator::GameTimeCalculator(engine::di::SignalBus& signalBus,
                                       const engine::WallClock& clock)
    : signalBus_(signalBus), clock_(clock) {
    signalBus_.Subscribe<GameStartedSignal, &GameTimeCalculator::OnGameStarted>(this);
    signalBus_.Subscribe<GamePausedSignal, &GameTimeCalculator::OnGamePaused>(this);
    signalBus_.Subscribe<GameResumedSignal, &GameTimeCalculator::OnGameResumed>(this);
    signalBus_.Subscribe<GameFinishedSignal, &GameTimeCalculator::OnGameFinished>(this);
}

GameTimeCalculator::~GameTimeCalculator() {
    // The bus was given this object's address, so each subscription made in the constructor is
    // removed before the object goes away.
    signalBus_.Unsubscribe<GameStartedSignal, &GameTimeCalculator::OnGameStarted>(this);
    signalBus_.Unsubscribe<GamePausedSignal, &GameTimeCalculator::OnGamePaused>(this);
    signalBus_.Unsubscribe<GameResumedSignal, &GameTimeCalculator::OnGameResumed>(this);
    signalBus_.Unsubscribe<GameFinishedSignal, &GameTimeCalculator::OnGameFinished>(this);
}

void GameTimeCalculator::OnGameStarted(const GameStartedSignal&) {
    startTime_ = clock_.Now();
    pausedSeconds_ = 0.0;
}

void GameTimeCalculator::OnGamePaused(const GamePausedSignal&) {
    lastPauseTime_ = clock_.Now();
}

void GameTimeCalculator::OnGameResumed(const GameResumedSignal&) {
    // A pause counts only once it ends, so PausedTime leaves out one still running.
    pausedSeconds_ += std::chrono::duration<double>(clock_.Now() - lastPauseTime_).count();
}

void GameTimeCalculator::OnGameFinished(const GameFinishedSignal&) {
    finishTime_ = clock_.Now();
}

float GameTimeCalculator::GameTime() const {
    // Start at 10 s, pause from 20 to 25 and finish at 40: 30 minus 5 gives 25 seconds.
    const double total = std::chrono::duration<double>(finishTime_ - startTime_).count();
    return static_cast<float>(total - pausedSeconds_);
}

float GameTimeCalculator::PausedTime() const {
    return static_cast<float>(pausedSeconds_);
}

}  // namespace GAMEPLAY
