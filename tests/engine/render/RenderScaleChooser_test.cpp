#include "engine/render/RenderScaleChooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float BUDGET = 1.0f / 60.0f;

// A frame's work at a scale: what does not depend on the pixels plus shading, which grows with
// their number (the square of the scale).
struct FrameCost {
    float fixedMs;
    float shadingMsAtOne;
    float Seconds(float scale) const {
        return (fixedMs + shadingMsAtOne * scale * scale) / 1000.0f;
    }
};

// The scale after each change over `seconds` of frames, as the window's loop feeds them: a frame
// lasts its work or the budget, whichever is longer.
struct Played {
    std::vector<float> changes;
    // When the frame of each change ended, in seconds from the start of the run.
    std::vector<float> times;
};

Played Play(engine::RenderScaleChooser& chooser, float seconds,
            const std::function<float(float scale, float at)>& workAt) {
    Played run;
    for (float at = 0.0f; at < seconds;) {
        const float work = workAt(chooser.scale(), at);
        const float before = chooser.scale();
        const float after = chooser.Update(work, std::max(work, BUDGET));
        at += std::max(work, BUDGET);
        if (after != before) {
            run.changes.push_back(after);
            run.times.push_back(at);
        }
    }
    return run;
}

struct CostCase {
    const char* name;
    FrameCost cost;
    float startScale;  // reached by a first run of frames that fit easily, or slow ones
    std::vector<float> changes;
};

void PrintTo(const CostCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderScaleChooserCosts : public ::testing::TestWithParam<CostCase> {};

// Thirty seconds of steady frames: the scale settles where the frame fits, one step a second at
// most, and never moves back and forth.
TEST_P(RenderScaleChooserCosts, SettlesWhereTheFrameFitsWithoutSwinging) {
    const CostCase& c = GetParam();
    engine::RenderScaleChooser chooser;
    if (c.startScale < 1.0f) {
        // Down to the floor first, with frames far over the budget.
        Play(chooser, 10.0f, [](float, float) { return 0.1f; });
        ASSERT_FLOAT_EQ(chooser.scale(), c.startScale);
    }
    const Played run =
        Play(chooser, 30.0f, [&](float scale, float) { return c.cost.Seconds(scale); });
    EXPECT_EQ(run.changes, c.changes);
    float last = 0.0f;
    for (const float at : run.times) {
        EXPECT_GE(at - last, 1.0f - 1e-3f) << "a change at " << at << " s after one at " << last;
        last = at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RenderScaleChooserCosts,
    ::testing::Values(
        CostCase{"fastAtFullScaleStays", {2, 8}, 1.0f, {}},
        // 20 ms at 1, 15.3 at 0.875: one step down, and 20 ms is never tried again.
        CostCase{"slightlySlowStepsDownOnce", {2, 18}, 1.0f, {0.875f}},
        // A phone's screen: shading alone takes 40 ms at 1 and 10 at 0.5; 0.625 takes 17.6.
        CostCase{
            "heavyShadingStopsAtTheFloorAsNeeded", {1, 40}, 1.0f, {0.875f, 0.75f, 0.625f, 0.5f}},
        // Even the floor is over the budget: it stays there rather than going lower.
        CostCase{
            "tooSlowForAnyScaleStaysAtTheFloor", {20, 40}, 1.0f, {0.875f, 0.75f, 0.625f, 0.5f}},
        // Back from the floor once the load has gone, one step at a time.
        CostCase{"lightFramesClimbBackToFull", {2, 8}, 0.5f, {0.625f, 0.75f, 0.875f, 1.0f}},
        // At 0.75 the frame takes 12 ms; grown by the pixels of 0.875 it would be over 85 % of
        // the budget: it stays.
        CostCase{"climbsNoHigherThanFits", {3, 16}, 0.5f, {0.625f, 0.75f}}),
    [](const ::testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

TEST(RenderScaleChooser, ShortStretchesOfSlowFramesAndSingleHitchesChangeNothing) {
    struct Case {
        const char* name;
        std::function<float(float, float)> work;
    };
    const std::vector<Case> cases = {
        // Slow for just under the hold, fast, then slow again for as long: each stretch alone
        // is too short.
        {"slowStretches",
         [](float, float at) {
             const float inCycle = at - 1.6f * static_cast<float>(static_cast<int>(at / 1.6f));
             return inCycle < 0.8f ? 0.030f : 0.005f;
         }},
        // A quarter-second stall every two seconds among easy frames.
        {"hitches",
         [](float, float at) {
             const int frame = static_cast<int>(at * 60.0f);
             return frame % 120 == 0 ? 0.25f : 0.008f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RenderScaleChooser chooser;
        const Played run = Play(chooser, 20.0f, c.work);
        EXPECT_TRUE(run.changes.empty())
            << run.changes.size() << " changes, the first to " << run.changes.front();
    }
}

TEST(RenderScaleChooser, TheFloorIsKeptWithinTheScalesTheRendererDraws) {
    engine::RenderScaleChooser::Settings settings;
    settings.floor = 0.05f;
    engine::RenderScaleChooser chooser(settings);
    Play(chooser, 30.0f, [](float, float) { return 0.2f; });
    EXPECT_FLOAT_EQ(chooser.scale(), engine::MIN_RENDER_SCALE);
}

// Paced by the display, the chooser sees the gap between frames: at least the display's
// interval, however light the frame. It steps down while the gaps are well over the budget, tries
// the next step up once they have fitted for a while, takes a try back that the frames then fail,
// and waits twice as long before the next.
TEST(RenderScaleChooser, PacedFramesStepDownWhenOverAndTryTheWayBackUp) {
    engine::RenderScaleChooser::Settings settings;
    settings.paced = true;
    // A frame shows at the display's next interval after its work is done.
    const auto gap = [](float work) { return BUDGET * std::max(1.0f, std::ceil(work / BUDGET)); };
    const auto run = [&](engine::RenderScaleChooser& chooser, float seconds, FrameCost cost) {
        Played played;
        for (float at = 0.0f; at < seconds;) {
            const float g = gap(cost.Seconds(chooser.scale()));
            const float before = chooser.scale();
            const float after = chooser.Update(g, g);
            at += g;
            if (after != before) {
                played.changes.push_back(after);
                played.times.push_back(at);
            }
        }
        return played;
    };
    {
        SCOPED_TRACE("frames that fit at full scale never change it, at the display's pace");
        engine::RenderScaleChooser chooser(settings);
        EXPECT_TRUE(run(chooser, 30.0f, {2, 12}).changes.empty());
    }
    {
        SCOPED_TRACE("slow frames go down to the floor and stay; light ones come back up");
        engine::RenderScaleChooser chooser(settings);
        EXPECT_EQ(run(chooser, 10.0f, {20, 40}).changes,
                  (std::vector<float>{0.875f, 0.75f, 0.625f, 0.5f}));
        EXPECT_TRUE(run(chooser, 20.0f, {20, 40}).changes.empty());
        EXPECT_EQ(run(chooser, 30.0f, {2, 8}).changes,
                  (std::vector<float>{0.625f, 0.75f, 0.875f, 1.0f}));
    }
    {
        // 0.75 fits (12.7 ms), 0.875 does not (17.8 ms: a frame every two intervals).
        SCOPED_TRACE("a failed try is taken back and tried again ever later");
        engine::RenderScaleChooser chooser(settings);
        run(chooser, 10.0f, {20, 40});
        const Played played = run(chooser, 60.0f, {1, 22});
        ASSERT_GE(played.changes.size(), 6u);
        EXPECT_EQ(std::vector<float>(played.changes.begin(), played.changes.begin() + 4),
                  (std::vector<float>{0.625f, 0.75f, 0.875f, 0.75f}));
        for (std::size_t i = 2; i < played.changes.size(); ++i) {
            EXPECT_FLOAT_EQ(played.changes[i], i % 2 == 0 ? 0.875f : 0.75f) << i;
        }
        // The waits at 0.75 before each try after the first failure: 6 s, 12 s, 24 s (give or
        // take the frames the smoothing takes to see the fall).
        std::vector<float> waits;
        for (std::size_t i = 3; i + 1 < played.changes.size(); i += 2) {
            waits.push_back(played.times[i + 1] - played.times[i]);
        }
        ASSERT_EQ(waits.size(), 3u);
        for (std::size_t i = 0; i < waits.size(); ++i) {
            EXPECT_NEAR(waits[i], 6.0f * static_cast<float>(1 << i), 0.5f) << i;
        }
    }
}

}  // namespace
