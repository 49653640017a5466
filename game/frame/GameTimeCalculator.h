#pragma once

#include "engine/core/WallClock.h"
#include "game/frame/signals/GameFinishedSignal.h"
#include "game/frame/signals/GamePausedSignal.h"
#include "game/frame/signals/GameResumedSignal.h"
#include "game/frame/signals/GameStartedSignal.h"

namespace engine::di {
class SignalBus;
}

namespace GAMEPLAY {

// The lifecycle clock: how long a game lasted, less the time spent paused.
class IGameTimeCalculator {
public:
    virtual ~IGameTimeCalculator() = default;
    // Seconds from start to finish minus the paused total; meaningful only after the finish.
    virtual float GameTime() const = 0;
    virtual float PausedTime() const = 0;
};

// Listens to the four lifecycle signals from creation until it is destroyed.
class GameTimeCalculator : public IGameTimeCalculator {
public:
    GameTimeCalculator(engine::di::SignalBus& signalBus, const engine::WallClock& clock);
    ~GameTimeCalculator() override;
    GameTimeCalculator(const GameTimeCalculator&) = delete;
    GameTimeCalculator& operator=(const GameTimeCalculator&) = delete;

    float GameTime() const override;
    float PausedTime() const override;

private:
    void OnGameStarted(const signals::gamecontoller::GameStartedSignal&);
    void OnGamePaused(const signals::gamecontoller::GamePausedSignal&);
    void OnGameResumed(const signals::gamecontoller::GameResumedSignal&);
    void OnGameFinished(const signals::gamecontoller::GameFinishedSignal&);

    engine::di::SignalBus& signalBus_;
    const engine::WallClock& clock_;
    engine::WallClock::TimePoint startTime_{};
    engine::WallClock::TimePoint finishTime_{};
    engine::WallClock::TimePoint lastPauseTime_{};
    double pausedSeconds_ = 0.0;
};

}  // namespace GAMEPLAY
