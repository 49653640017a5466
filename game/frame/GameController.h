#pragma once

namespace engine {
class Time;
}
namespace engine::di {
class SignalBus;
}

namespace GAMEPLAY {

class IGameTimeCalculator;

// The game's lifecycle: not started -> started <-> paused -> finished. Requests that do not fit
// the state are ignored.
class IGameController {
public:
    virtual ~IGameController() = default;
    virtual void StartGame() = 0;
    virtual void FinishGame(bool isWon) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual float elapsedTime() const = 0;
    virtual bool isGameStarted() const = 0;
    virtual bool isGameFinished() const = 0;
    virtual bool isGamePaused() const = 0;
};

class GameController : public IGameController {
public:
    GameController(engine::di::SignalBus& signalBus, IGameTimeCalculator& gameTimeCalculator,
                   engine::Time& time);

    void StartGame() override;
    // Resumes first when paused; isWon is not recorded in the result.
    void FinishGame(bool isWon) override;
    // Remembers the time scale and sets it to 0; only when started, not finished, not paused.
    void Pause() override;
    // Restores the remembered time scale; only when paused.
    void Resume() override;
    float elapsedTime() const override;
    bool isGameStarted() const override { return isGameStarted_; }
    bool isGameFinished() const override { return isGameFinished_; }
    bool isGamePaused() const override { return isGamePaused_; }

private:
    engine::di::SignalBus& signalBus_;
    IGameTimeCalculator& gameTimeCalculator_;
    engine::Time& time_;
    bool isGameStarted_ = false;
    bool isGameFinished_ = false;
    bool isGamePaused_ = false;
    float timeScaleBeforePause_ = 1.0f;
};

}  // namespace GAMEPLAY
