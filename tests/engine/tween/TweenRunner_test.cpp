/*
 * Steps a tween runner through a real world and checks what its tweens write to transforms and
 * variables after a known number of frames. A test makes a tween, shapes it through the returned
 * handle, lets frames pass and then compares values, callbacks and the count of active tweens. The
 * later tests turn to lifetime: destroyed targets, reused slots, callbacks that make, kill or
 * restart tweens, and tweens of no length. Many lambdas hold locals by reference, so a tween must
 * have ended or been killed before those locals go out of scope and another frame runs.
 */
#include "engine/tween/TweenRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::RotateMode;
using engine::tween::Tween;
using engine::tween::TweenRunner;
using ::testing::ElementsAre;

// A world whose tweens phase steps a runner; frames of a quarter second keep the sums exact.
class TweenRunnerTest : public ::testing::Test {
protected:
    // A quarter is exact in binary, so four frames add up to exactly 1.0 and a one-second tween
    // ends on the fourth frame, not one later.
    static constexpr double QUARTER = 0.25;

    // The constructor body runs once the members are built, so the runner exists by the time the
    // world receives it.
    TweenRunnerTest() { world.AddSystem(engine::FramePhase::Tweens, runner); }

    void Frames(int count, double step = QUARTER) {
        for (int i = 0; i < count; ++i) {
            world.Step(step);
        }
    }
    engine::Transform& Object(const char* name, engine::Transform* parent = nullptr) {
        return world.scene().CreateObject(name, parent).transform();
    }
    // A number tweened through a getter and setter, with every value written kept.
    Tween Number(float end, float duration) {
        // The tween starts from whatever value holds, so a test that reuses it must reset it
        // first. With the linear ease, a one-second tween from 0 to 1 writes 0.25 after the first
        // frame.
        return runner
            .ToFloat([this] { return value; },
                     [this](float v) {
                         value = v;
                         written.push_back(v);
                     },
                     end, duration)
            .SetEase(Ease::Linear);
    }

    engine::World world;
    TweenRunner runner;
    float value = 0.0f;
    std::vector<float> written;
};

TEST_F(TweenRunnerTest, DurationTweensOfEveryKindLandExactlyOnTheirEnd) {
    engine::Transform& parent = Object("parent");
    parent.SetLocalPosition({10, 0, 0});
    engine::Transform& a = Object("a", &parent);
    engine::Transform& b = Object("b");
    engine::Transform& c = Object("c");
    engine::Transform& d = Object("d");
    glm::vec2 anchored{1, 1};
    glm::vec3 colour{0, 0, 0};
    int completed = 0;
    auto count = [&] { ++completed; };

    // Move takes a world position while LocalMove takes one relative to the parent. With the
    // parent at x 10, the world target 12 comes out as local x 2, which is checked below.
    runner.Move(a, {12, 3, 0}, 1).OnComplete(count);
    runner.LocalMove(b, {1, 2, 3}, 1).OnComplete(count);
    runner.LocalScale(c, {2, 3, 4}, 1).OnComplete(count);
    runner.Scale(d, 0.5f, 1).OnComplete(count);
    runner
        .ToVector2([&] { return anchored; }, [&](const glm::vec2& v) { anchored = v; }, {-40, 8}, 1)
        .OnComplete(count);
    runner
        .ToVector3([&] { return colour; }, [&](const glm::vec3& v) { colour = v; }, {1, 0.5f, 0}, 1)
        .OnComplete(count);
    Number(7, 1).OnComplete(count);

    // Three frames make 0.75 seconds, so the seven tweens must still be running; the fourth frame
    // ends them together.
    Frames(3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(runner.ActiveCount(), 7u);
    Frames(1);
    EXPECT_EQ(completed, 7);
    EXPECT_EQ(runner.ActiveCount(), 0u);
    EXPECT_EQ(a.position(), glm::vec3(12, 3, 0));
    EXPECT_EQ(a.localPosition(), glm::vec3(2, 3, 0));
    EXPECT_EQ(b.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(c.localScale(), glm::vec3(2, 3, 4));
    EXPECT_EQ(d.localScale(), glm::vec3(0.5f));
    EXPECT_EQ(anchored, glm::vec2(-40, 8));
    EXPECT_EQ(colour, glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(value, 7.0f);
    // The finished tweens have left the runner, so further frames must not report them again.
    Frames(2);
    EXPECT_EQ(completed, 7) << "completion is reported once";
}

TEST_F(TweenRunnerTest, EaseDefaultsToOutQuadAndCanBeChanged) {
    engine::Transform& plain = Object("plain");
    engine::Transform& linear = Object("linear");
    runner.LocalMove(plain, {4, 0, 0}, 1);
    runner.LocalMove(linear, {4, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(plain.localPosition().x, 3.0f);  // out-quad at one half is 3/4
    EXPECT_FLOAT_EQ(linear.localPosition().x, 2.0f);
}

// At the seam between two passes a restarting tween writes the start of the next pass, so its end
// value shows up only when no pass is left. With two restart passes the fourth frame gives 0 and
// the eighth gives 1. A yoyo passes through its end and turns, so an even number of passes
// finishes back at the start.
TEST_F(TweenRunnerTest, LoopsRestartOrSwingBackAndForth) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> expected;  // the value after each quarter-second frame
        bool completes;
    };
    const Case cases[] = {
        {"endless restart",
         -1,
         LoopType::Restart,
         {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f},
         false},
        {"endless yoyo",
         -1,
         LoopType::Yoyo,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f},
         false},
        {"three yoyo passes end at the end",
         3,
         LoopType::Yoyo,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1},
         true},
        {"two yoyo passes end at the start",
         2,
         LoopType::Yoyo,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0},
         true},
        {"two restart passes",
         2,
         LoopType::Restart,
         {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may leave value at 1, and Number would then tween from 1 to 1.
        value = 0;
        written.clear();
        bool completed = false;
        Tween t = Number(1, 1).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
        // One frame runs for each expected value, so comparing the whole list also shows that a
        // frame writes exactly once.
        Frames(static_cast<int>(c.expected.size()));
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(t.IsActive(), !c.completes);
        // An endless tween would otherwise go on writing into the next case's list.
        t.Kill();
    }
}

TEST_F(TweenRunnerTest, PauseHoldsTheValueAndPlayGoesOnFromThere) {
    engine::Transform& pulse = Object("pulse");
    Tween t = runner.Scale(pulse, 2, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Half a second into a pass from 1 to 2 gives 1.5.
    Frames(2);
    EXPECT_EQ(pulse.localScale(), glm::vec3(1.5f));
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    pulse.SetLocalScale(glm::vec3(1));  // what the owner does when it stops the pulse
    // Frames that pass during the pause must neither write the scale nor count towards the tween's
    // time.
    Frames(5);
    EXPECT_EQ(pulse.localScale(), glm::vec3(1));
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);
    // The elapsed time goes on from 0.5 to 0.75 seconds and the value is worked out from the
    // tween's own start, giving 1.75. The scale of 1 set during the pause has no influence.
    EXPECT_EQ(pulse.localScale(), glm::vec3(1.75f));
    // This brings the total to 1.25 seconds, a quarter of the way into the returning pass, so the
    // value is 2 less 0.25.
    Frames(2);
    EXPECT_EQ(pulse.localScale(), glm::vec3(1.75f)) << "on its way back";
}

TEST_F(TweenRunnerTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    engine::Transform& frozen = Object("frozen");
    engine::Transform& real = Object("real");
    bool realDone = false;
    runner.LocalMove(frozen, {1, 0, 0}, 1);
    runner.LocalMove(real, {1, 0, 0}, 1).SetUnscaledTime().OnComplete([&] { realDone = true; });
    world.time().SetTimeScale(0);
    // A full real second passes, but scaled time stands still, so only the unscaled tween advances
    // and completes.
    Frames(4);
    EXPECT_EQ(frozen.localPosition(), glm::vec3(0));
    EXPECT_EQ(real.localPosition(), glm::vec3(1, 0, 0));
    EXPECT_TRUE(realDone);
    world.time().SetTimeScale(1);
    // The frozen tween needs its whole second now, which shows that it neither lost nor stored up
    // time while the scale was zero.
    Frames(4);
    EXPECT_EQ(frozen.localPosition(), glm::vec3(1, 0, 0));
}

// SetSpeedBased makes the number given as a duration count as units, or degrees, per second. The
// length in seconds then follows from the distance between start and end.
TEST_F(TweenRunnerTest, SpeedBasedDurationIsDistanceOverSpeed) {
    struct Case {
        const char* name;
        float speed;
        float seconds;
    };
    engine::Transform& mover = Object("mover");
    mover.SetLocalPosition({0, 5, 0});
    engine::Transform& spinner = Object("spinner");
    engine::Transform& turner = Object("turner");
    glm::vec2 offset{0, 0};

    // From (0, 5, 0) to (3, 9, 0) the offset is (3, 4, 0), which is 5 long, so the tween takes 5 /
    // 2 = 2.5 seconds.
    Tween move = runner.LocalMove(mover, {3, 9, 0}, 2).SetSpeedBased();  // 5 units at 2 per second
    // The sign of the angle gives the direction and does not enter the duration: 360 degrees at 90
    // per second take 4 seconds.
    Tween spin =
        runner.LocalRotate(spinner, {0, -360, 0}, 90, RotateMode::LocalAxisAdd).SetSpeedBased();
    Tween turn = runner.LocalRotate(turner, {0, 90, 0}, 45).SetSpeedBased();
    Tween scroll = runner
                       .ToVector2([&] { return offset; }, [&](const glm::vec2& v) { offset = v; },
                                  {0, -1}, 0.5f)
                       .SetSpeedBased();
    // One unit at speed zero gives an infinite duration, so the tween can never complete by
    // itself.
    Tween still = runner.LocalMove(Object("still"), {1, 0, 0}, 0).SetSpeedBased();
    EXPECT_FLOAT_EQ(move.Duration(), 2.5f);
    EXPECT_FLOAT_EQ(spin.Duration(), 4.0f);
    EXPECT_NEAR(turn.Duration(), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(scroll.Duration(), 2.0f);
    EXPECT_TRUE(std::isinf(still.Duration())) << "no speed: it never leaves the start";
    // Ten seconds outlast the four other tweens, the longest of which takes 4 seconds.
    Frames(40);
    EXPECT_EQ(Object("still").localPosition(), glm::vec3(0));
    EXPECT_TRUE(still.IsActive());
}

TEST_F(TweenRunnerTest, LocalAxisAddSpinsAboutTheObjectsOwnAxis) {
    engine::Transform& tilted = Object("tilted");
    tilted.SetLocalEulerAngles({30, 0, 0});
    // The tilt matters here: without it, turning about the object's own y axis and about its
    // parent's would give the same result.
    const glm::quat start = tilted.localRotation();
    runner.LocalRotate(tilted, {0, -360, 0}, 90, RotateMode::LocalAxisAdd)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Frames(4);  // one second: a quarter turn
    // Multiplying on the right applies the turn in the object's own frame, after the tilt. With
    // the factors swapped it would turn about the parent's axis.
    const glm::quat expected = start * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative stand for the same rotation, so the dot product is compared by
    // its size: 1 means equal, whichever sign the runner produced.
    EXPECT_NEAR(std::abs(glm::dot(tilted.localRotation(), expected)), 1.0f, 1e-6f);
    // Together with the first four frames this is 4 seconds, the time a full 360 degrees takes at
    // 90 per second.
    Frames(12);  // the loop restarts after a whole turn
    EXPECT_NEAR(std::abs(glm::dot(tilted.localRotation(), start)), 1.0f, 1e-6f);

    engine::Transform& door = Object("door");
    runner.LocalRotate(door, {0, 90, 0}, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(door.localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TweenRunnerTest, ChangingTheEndSnapsTheStartAndKeepsTheSpeed) {
    // Back and forth along y around 5, as the ambient bobbing does it.
    engine::Transform& bob = Object("bob");
    bob.SetLocalPosition({0, 5, 0});
    const float ends[] = {7, 3};
    int target = 0;
    // The first leg covers 2 units at speed 1 and takes 2 seconds. Each later leg covers the 4
    // units between 7 and 3 and takes 4, because the duration is worked out again from the new
    // start and end.
    Tween swing = runner.LocalMove(bob, {0, 7, 0}, 1).SetSpeedBased().SetEase(Ease::Linear);
    // The callback is attached in a separate statement because it uses the handle, which must be
    // assigned first. It runs while the tween is completing, and restarting it there keeps the
    // same tween alive for the next leg.
    swing.OnComplete([&] {
        target = 1 - target;
        swing.ChangeEndValue(glm::vec3(0, ends[target], 0), true).Restart();
    });
    std::vector<float> seen;
    for (int second = 0; second < 10; ++second) {
        Frames(4);
        seen.push_back(bob.localPosition().y);
    }
    EXPECT_THAT(seen, ElementsAre(6, 7, 6, 5, 4, 3, 4, 5, 6, 7));
    EXPECT_FLOAT_EQ(swing.Duration(), 4.0f);

    // Mid-flight: with the start snapped the tween goes on from where it is; without, it jumps
    // back to its old start.
    engine::Transform& snapped = Object("snapped");
    engine::Transform& unsnapped = Object("unsnapped");
    Tween s = runner.LocalMove(snapped, {4, 0, 0}, 1).SetEase(Ease::Linear);
    Tween u = runner.LocalMove(unsnapped, {4, 0, 0}, 1).SetEase(Ease::Linear);
    // Both tweens are now at x 2, halfway through their second.
    Frames(2);
    s.ChangeEndValue(glm::vec3(-2, 0, 0), true);
    // Without snapping, the old start is written back at once, before another frame runs, which
    // the check below relies on.
    u.ChangeEndValue(glm::vec3(-2, 0, 0), false);
    EXPECT_EQ(snapped.localPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(unsnapped.localPosition(), glm::vec3(0));
    // The elapsed time began again at zero for both, so half a second covers half the new way:
    // from 2 to -2 that is 0, and from 0 to -2 it is -1.
    Frames(2);
    EXPECT_EQ(snapped.localPosition(), glm::vec3(0));
    EXPECT_EQ(unsnapped.localPosition(), glm::vec3(-1, 0, 0));
}

// Fractions are dropped from the distance covered, not from the value itself. Counting down from
// 5, the first frame reaches about 4.98 and must still show 5, where cutting the value down would
// show 4 at once.
TEST_F(TweenRunnerTest, WholeNumbersCountOnlyStepsFullyCovered) {
    // The advert countdown: 5 down to 0 over 5 real seconds at 60 frames a second.
    int timer = 5;
    std::vector<int> frameOfChange;
    std::vector<int> values;
    // Declared outside the loop because the setter below records it whenever the number changes.
    int frame = 0;
    bool done = false;
    runner
        .ToInt([&] { return timer; },
               [&](int v) {
                   // The setter runs on frames without a change too, so repeats are filtered out
                   // to leave one entry for each number shown.
                   if (values.empty() || values.back() != v) {
                       values.push_back(v);
                       frameOfChange.push_back(frame);
                   }
                   timer = v;
               },
               0, 5)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([&] { done = true; });
    world.time().SetTimeScale(0);
    // Counting from 1 makes the recorded frames match elapsed sixtieths: 60 frames are one second,
    // and the number 4 appears on frame 60. The upper limit stops the loop if the tween fails to
    // complete.
    for (frame = 1; frame <= 300 && !done; ++frame) {
        world.Step(1.0 / 60.0);
    }
    EXPECT_THAT(values, ElementsAre(5, 4, 3, 2, 1, 0));
    EXPECT_THAT(frameOfChange, ElementsAre(1, 60, 120, 180, 240, 300));
    EXPECT_TRUE(done);

    // An advert shorter than a second counts nothing: it shows 0 and ends in the first frame.
    int none = 0;
    std::vector<int> shown;
    bool noneDone = false;
    runner.ToInt([&] { return none; }, [&](int v) { shown.push_back(v); }, 0, 0)
        .SetUnscaledTime()
        .OnComplete([&] { noneDone = true; });
    world.Step(1.0 / 60.0);
    EXPECT_THAT(shown, ElementsAre(0));
    EXPECT_TRUE(noneDone);
    world.time().SetTimeScale(1);

    struct Case {
        int from;
        int to;
        std::vector<int> expected;  // after each quarter-second frame of a one-second tween
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2, 3}},     // upwards it is cut down
        {2, -3, {1, 0, -1, -3}},  // downwards it is cut up: 0.75, -0.5, -1.75, then the end
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        int v = c.from;
        std::vector<int> got;
        runner
            .ToInt([&] { return v; },
                   [&](int x) {
                       v = x;
                       got.push_back(x);
                   },
                   c.to, 1)
            .SetEase(Ease::Linear)
            .SetUnscaledTime();
        // One second finishes the tween before v and got, which its callbacks hold by reference,
        // go out of scope.
        Frames(4);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(TweenRunnerTest, ADestroyedTargetEndsItsTweenUntouched) {
    engine::SceneObject& stone = world.scene().CreateObject("stone");
    engine::SceneObject& owner = world.scene().CreateObject("owner");
    int updates = 0;
    bool completed = false;
    Tween fly = runner.LocalMove(stone.transform(), {4, 0, 0}, 1)
                    .SetEase(Ease::Linear)
                    .OnUpdate([&] { ++updates; })
                    .OnComplete([&] { completed = true; });
    // A number tween has no object of its own to follow; the link makes it end with the owner.
    Tween linked = Number(1, 1).SetLink(owner);
    engine::SceneObject& paused = world.scene().CreateObject("paused");
    Tween held = runner.LocalMove(paused.transform(), {4, 0, 0}, 1);
    // A paused tween must also be dropped when its target goes, even though it is not advancing.
    held.Pause();
    Frames(1);
    world.scene().DestroyImmediate(stone);
    world.scene().DestroyImmediate(owner);
    world.scene().Destroy(paused);  // at the end of the next frame
    Frames(4);
    EXPECT_FALSE(held.IsActive());
    EXPECT_EQ(stone.transform().localPosition(), glm::vec3(1, 0, 0));
    // The single update comes from the frame before the destruction. Ending with the target counts
    // neither as an update nor as a completion.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fly.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(value, 0.25f);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, KilledTweensStopAndStaleHandlesNameNothing) {
    engine::Transform& a = Object("a");
    bool completed = false;
    Tween first = runner.LocalMove(a, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        completed = true;
    });
    Frames(1);
    first.Kill();
    Frames(4);
    EXPECT_EQ(a.localPosition(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(completed);
    // The freed slot goes to the next tween; the old handle must not reach it.
    Tween second = Number(1, 1);
    // These calls go through a handle whose tween is gone. Were the slot alone compared, they
    // would pause and kill the second tween.
    first.Pause();
    first.Kill();
    EXPECT_TRUE(second.IsPlaying());
    Frames(4);
    EXPECT_EQ(value, 1.0f);
    // A handle that was never given a tween accepts calls and does nothing.
    Tween none;
    none.Pause();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenRunnerTest, CallbacksMayMakeManyTweensAndKillThemselves) {
    // Making tweens inside a callback grows the slot storage while that callback runs.
    std::vector<engine::Transform*> stones;
    for (int i = 0; i < 200; ++i) {
        stones.push_back(&Object("stone"));
    }
    // Declared empty first so that the callback can capture it by reference and find the finished
    // handle when it runs.
    Tween self;
    int updates = 0;
    Number(1, 1).OnComplete([&] {
        for (engine::Transform* s : stones) {
            runner.LocalMove(*s, {1, 0, 0}, 1).SetEase(Ease::Linear);
        }
    });
    self = Number(1, 10).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    Frames(4);
    EXPECT_EQ(updates, 1);
    // The number tween has completed and the other has killed itself, so just the 200 made in the
    // callback remain.
    EXPECT_EQ(runner.ActiveCount(), 200u);
    EXPECT_EQ(stones.front()->localPosition(), glm::vec3(0)) << "new tweens start next frame";
    Frames(4);
    EXPECT_EQ(stones.back()->localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, ZeroLengthTweensRestartedFromTheirEndCompleteOnceAFrame) {
    // A swing of no length (a bob of distance 0, a patrol between two equal points) restarts
    // from its own completion: it must end once a frame, never again inside that completion.
    struct Case {
        // Each case pairs a way to get a tween of zero length with a way to start it over from its
        // completion callback. Changing the end is enough for that by itself, with no call to
        // Restart.
        const char* name;
        std::function<Tween(engine::Transform&)> make;
        std::function<void(Tween&)> restart;
    };
    const std::vector<Case> cases = {
        {"zero seconds, end changed",
         [&](engine::Transform& t) { return runner.LocalMove(t, {}, 0); },
         [](Tween& tw) { tw.ChangeEndValue(glm::vec3(0), true); }},
        {"speed-based, end at the start",
         [&](engine::Transform& t) { return runner.Move(t, {}, 3).SetSpeedBased(); },
         [](Tween& tw) { tw.ChangeEndValue(glm::vec3(0), true); }},
        {"speed-based spin of no angle",
         [&](engine::Transform& t) {
             return runner.LocalRotate(t, {}, 90, RotateMode::LocalAxisAdd).SetSpeedBased();
         },
         [](Tween& tw) { tw.Restart(); }},
        {"zero seconds, restarted, three loops",
         [&](engine::Transform& t) {
             return runner.LocalScale(t, {1, 1, 1}, 0).SetLoops(3);
         },
         [](Tween& tw) { tw.Restart(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& t = Object("still");
        int completions = 0;
        Tween tween = c.make(t);
        // The callback holds this pass's locals by reference and keeps the tween alive forever, so
        // it must be killed before the loop body ends.
        tween.OnComplete([&] {
            ++completions;
            c.restart(tween);
        });
        EXPECT_EQ(completions, 0) << "nothing ends before a frame has run";
        for (int frame = 1; frame <= 4; ++frame) {
            Frames(1);
            // Exactly one completion a frame is expected, also for the case with three loops: its
            // passes of no length are used up together and reported once.
            EXPECT_EQ(completions, frame);
        }
        EXPECT_TRUE(tween.IsPlaying());
        EXPECT_EQ(t.localPosition(), glm::vec3(0));
        tween.Kill();
    }
}

TEST_F(TweenRunnerTest, EndlessLoopsOfNoLengthSitAtTheirEndWithoutCompleting) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        int completions = 0;
        // With no last pass there is nothing to complete, however many passes of zero length fit
        // into a frame.
        Tween tween = Number(0, 0).SetLoops(-1, type).OnComplete([&] { ++completions; });
        Frames(3);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tween.IsPlaying());
        EXPECT_EQ(value, 0.0f);
        tween.Kill();
    }
}

#ifndef NDEBUG
using TweenRunnerDeathTest = TweenRunnerTest;

TEST_F(TweenRunnerDeathTest, MisusedHandlesAreAsserted) {
    // A number tween cannot take a vector as its end. The statement runs in a child process, so
    // the assertion ends that process and the test itself goes on.
    EXPECT_DEATH(Number(1, 1).ChangeEndValue(glm::vec3(1), false), "end of another kind");

    // A handle kept past its runner would reach the tween in the same slot of a new runner made
    // where the old one was.
    std::optional<TweenRunner> replaced(std::in_place);
    const auto make = [&] { return replaced->ToFloat([] { return 0.0f; }, [](float) {}, 1, 1); };
    Tween old = make();
    // The optional keeps its value in its own storage, so emplace destroys the first runner and
    // builds the next at the same address.
    replaced.emplace();
    const Tween fresh = make();
    EXPECT_DEATH(old.Kill(), "after its runner was gone");
    EXPECT_TRUE(fresh.IsActive());
}
#endif

}  // namespace
