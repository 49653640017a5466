#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

// Counts its steps; the kind of wait comes from the test.
class Stepper : public engine::Component {
public:
    enum class Wait { Game, Real, Frame };
    int steps = 0;
    bool finished = false;

    engine::Routine Run(Wait wait, double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            ++steps;
            switch (wait) {
                case Wait::Game:
                    co_await engine::WaitSeconds{seconds};
                    break;
                case Wait::Real:
                    co_await engine::WaitRealSeconds{seconds};
                    break;
                case Wait::Frame:
                    co_await engine::NextFrame{};
                    break;
            }
        }
        finished = true;
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        stepper = &world.scene().CreateObject("Stepper").AddComponent<Stepper>();
        world.scene().GoLive();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0 / 60.0);
        }
    }
    engine::World world;
    Stepper* stepper = nullptr;
};

TEST_F(Routines, FirstStepRunsWhenStarted) {
    stepper->StartRoutine(stepper->Run(Stepper::Wait::Frame, 0, 3));
    EXPECT_EQ(stepper->steps, 1);
    Frames(1);
    EXPECT_EQ(stepper->steps, 2);
    Frames(2);
    EXPECT_TRUE(stepper->finished);
}

TEST_F(Routines, GameWaitsStandStillUnderTimeScaleZeroWhileRealWaitsGoOn) {
    Stepper& real = world.scene().CreateObject("Real").AddComponent<Stepper>();
    stepper->StartRoutine(stepper->Run(Stepper::Wait::Game, 0.5, 1));
    real.StartRoutine(real.Run(Stepper::Wait::Real, 0.5, 1));
    world.time().SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FALSE(stepper->finished);
    EXPECT_TRUE(real.finished);

    world.time().SetTimeScale(1.0f);
    Frames(29);
    EXPECT_FALSE(stepper->finished);
    Frames(2);
    EXPECT_TRUE(stepper->finished);
}

// A pause given as a float lands on the frame it names: 0.1f, a little above 0.1, is six frames
// at 60 a second, not seven.
TEST_F(Routines, AFloatPauseEndsOnTheFrameItLandsOn) {
    stepper->StartRoutine(stepper->Run(Stepper::Wait::Game, 0.1f, 11));
    Frames(5);
    EXPECT_EQ(stepper->steps, 1);
    Frames(1);
    EXPECT_EQ(stepper->steps, 2);
    Frames(54);
    EXPECT_EQ(stepper->steps, 11) << "ten pauses in 60 frames";
}

// A wait shorter than a frame, of 0 or below 0 lasts until the next frame: one step a frame at
// most, however short the waits, so a routine that speeds up ends at one step per frame.
TEST_F(Routines, WaitShorterThanAFrameLastsUntilTheNextFrame) {
    for (const double seconds : {0.0001, 0.0, -1.0}) {
        SCOPED_TRACE(seconds);
        Stepper& s = world.scene().CreateObject("Short").AddComponent<Stepper>();
        s.StartRoutine(s.Run(Stepper::Wait::Game, seconds, 1000));
        EXPECT_EQ(s.steps, 1);
        Frames(1);
        EXPECT_EQ(s.steps, 2);
        Frames(30);
        EXPECT_EQ(s.steps, 32);
        // Under a time scale of 0 game time stands still, yet a wait of no time is over.
        world.time().SetTimeScale(0.0f);
        Frames(2);
        EXPECT_EQ(s.steps, seconds <= 0.0 ? 34 : 32);
        world.time().SetTimeScale(1.0f);
        world.scene().DestroyImmediate(s.gameObject());
    }
}

TEST_F(Routines, StoppingEndsAtOnceAndStoppingAnEndedRoutineDoesNothing) {
    engine::RoutineHandle h = stepper->StartRoutine(stepper->Run(Stepper::Wait::Frame, 0, 100));
    Frames(2);
    stepper->StopRoutine(h);
    Frames(5);
    EXPECT_EQ(stepper->steps, 3);
    EXPECT_FALSE(world.routines().IsRunning(h));
    stepper->StopRoutine(h);
    stepper->StopRoutine({});

    engine::RoutineHandle done = stepper->StartRoutine(stepper->Run(Stepper::Wait::Frame, 0, 0));
    EXPECT_FALSE(done);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(Routines, EndWhenTheirComponentStopsBeingActive) {
    stepper->StartRoutine(stepper->Run(Stepper::Wait::Frame, 0, 100));
    stepper->gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(stepper->steps, 1);
    EXPECT_EQ(world.routines().Count(), 0u);

    stepper->gameObject().SetActive(true);
    stepper->StartRoutine(stepper->Run(Stepper::Wait::Frame, 0, 100));
    world.scene().DestroyImmediate(stepper->gameObject());
    EXPECT_EQ(world.routines().Count(), 0u);
}

// A routine that stops itself from inside its own step.
class SelfStopper : public engine::Component {
public:
    engine::RoutineHandle handle;
    int steps = 0;
    engine::Routine Run() {
        for (;;) {
            if (++steps == 2) {
                StopRoutine(handle);
            }
            co_await engine::NextFrame{};
        }
    }
};

TEST_F(Routines, ARoutineCanStopItself) {
    auto& s = world.scene().CreateObject("Self").AddComponent<SelfStopper>();
    s.handle = s.StartRoutine(s.Run());
    Frames(4);
    EXPECT_EQ(s.steps, 2);
    EXPECT_EQ(world.routines().Count(), 0u);
}

#ifndef NDEBUG
using RoutinesDeathTest = Routines;

// A handle names one routine of one world: through another component, or in another world where
// the same number names a routine of its own, it would stop the wrong one.
TEST_F(RoutinesDeathTest, AHandleOnlyStopsItsOwnRoutine) {
    const engine::RoutineHandle h =
        stepper->StartRoutine(stepper->Run(Stepper::Wait::Frame, 0, 100));
    Stepper& neighbour = world.scene().CreateObject("Neighbour").AddComponent<Stepper>();
    EXPECT_DEATH(neighbour.StopRoutine(h), "another component started");

    engine::World elsewhere;
    Stepper& stranger = elsewhere.scene().CreateObject("Stranger").AddComponent<Stepper>();
    elsewhere.scene().GoLive();
    stranger.StartRoutine(stranger.Run(Stepper::Wait::Frame, 0, 100));
    EXPECT_DEATH(stranger.StopRoutine(h), "handle from another world");
    EXPECT_DEATH(elsewhere.routines().IsRunning(h), "handle from another world");
    EXPECT_TRUE(world.routines().IsRunning(h));
}
#endif

}  // namespace
