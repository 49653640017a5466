/*
 * Checks the game's lifecycle without real time passing. The controller takes requests to start,
 * pause, resume and finish, sends a signal for each one it accepts and sets the time scale; the
 * calculator listens on the same bus and works out the played time from the clock. The tests move
 * a manual clock forward and compare the log of signals.
 */
#include "game/frame/GameController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "game/frame/GameTimeCalculator.h"

namespace {

using namespace signals::gamecontoller;

class ManualClock : public engine::WallClock {
public:
    TimePoint Now() const override { return now; }
    void Advance(double seconds) {
        // A duration in fractional seconds does not convert implicitly to the clock's integer
        // ticks, so the cast is needed; it cuts off what is smaller than a tick.
        now += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
    TimePoint now{};
};

struct SignalLog {
    std::vector<std::string> seen;
    void Started(const GameStartedSignal&) { seen.push_back("started"); }
    void Paused(const GamePausedSignal&) { seen.push_back("paused"); }
    void Resumed(const GameResumedSignal&) { seen.push_back("resumed"); }
    void Finished(const GameFinishedSignal&) { seen.push_back("finished"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        bus.Subscribe<GameStartedSignal, &SignalLog::Started>(&log);
        bus.Subscribe<GamePausedSignal, &SignalLog::Paused>(&log);
        bus.Subscribe<GameResumedSignal, &SignalLog::Resumed>(&log);
        bus.Subscribe<GameFinishedSignal, &SignalLog::Finished>(&log);
    }
    // The order matters: calculator and controller take references to the members above them, and
    // being destroyed first, the calculator can still unsubscribe from a live bus.
    engine::di::SignalBus bus;
    ManualClock clock;
    engine::Time time;
    SignalLog log;
    GAMEPLAY::GameTimeCalculator calculator{bus, clock};
    GAMEPLAY::GameController controller{bus, calculator, time};
};

TEST_F(Lifecycle, RequestsOutOfTurnAreIgnored) {
    controller.Pause();   // before the start
    controller.Resume();  // not paused
    EXPECT_TRUE(log.seen.empty());
    EXPECT_FALSE(controller.isGamePaused());

    controller.StartGame();
    controller.FinishGame(true);
    controller.Pause();  // after the finish
    EXPECT_EQ(log.seen, (std::vector<std::string>{"started", "finished"}));
    EXPECT_TRUE(controller.isGameFinished());
    EXPECT_FALSE(controller.isGamePaused());
}

TEST_F(Lifecycle, FinishWhilePausedResumesFirstAndRestoresTheTimeScale) {
    time.SetTimeScale(0.5f);
    controller.StartGame();
    controller.Pause();
    EXPECT_EQ(time.timeScale(), 0.0f);
    // Finishing from a pause goes through a resume first, so listeners see each pause closed and
    // the scale goes 0.5, 0, 0.5.
    controller.FinishGame(false);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"started", "paused", "resumed", "finished"}));
    EXPECT_EQ(time.timeScale(), 0.5f);
}

TEST_F(Lifecycle, ClockSubtractsPausesFromTheGameTime) {
    controller.StartGame();
    clock.Advance(10);
    controller.Pause();
    clock.Advance(4);
    controller.Resume();
    clock.Advance(6);
    controller.FinishGame(true);
    // 10 + 4 + 6 = 20 seconds pass on the clock, and 20 - 4 = 16 of them are played.
    EXPECT_FLOAT_EQ(calculator.PausedTime(), 4.0f);
    EXPECT_FLOAT_EQ(controller.elapsedTime(), 16.0f);
}

TEST(GameTimeCalculator, UnsubscribesWhenDisposed) {
    engine::di::SignalBus bus;
    ManualClock clock;
    {
        GAMEPLAY::GameTimeCalculator calculator(bus, clock);
        EXPECT_EQ(bus.SubscriberCount<GameStartedSignal>(), 1u);
    }
    // The inner scope has ended, so the destructor has run; a subscription left behind would point
    // at a dead object.
    EXPECT_EQ(bus.SubscriberCount<GameStartedSignal>(), 0u);
    EXPECT_EQ(bus.SubscriberCount<GameFinishedSignal>(), 0u);
}

}  // namespace
