#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "game/autopilot/Autopilot.h"
#include "tests/game/autopilot/HeapCount.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

// The autopilot plays the default world from a fresh start, saving to the disk as the game does
// (the store's writer thread included). Once every kind of frame has run (mining, carrying,
// selling, buying, a gate paid, tweens and routines, saves), a frame allocates nothing on any
// thread: its stones come from the pool, Bullet's blocks and routine frames from kept lists, its
// saves and analytics lines from kept buffers. GEM_ALLOCATION_STACKS=1 prints where each
// allocation of the counted frames came from.
TEST(SteadyFrames, TheBotsGameAllocatesNothingOnceEveryKindOfFrameHasRun) {
    constexpr double WARM_SECONDS = 150.0;
    constexpr double PLAYED_SECONDS = 240.0;
    game_testing::MainSceneWorld world;
    Autopilot::Options options;
    options.untilWin = false;
    options.seconds = PLAYED_SECONDS;
    Autopilot bot(options);
    bot.Begin(world.runtime());
    struct Allocating {
        long frame;
        double second;
        long count;
    };
    std::vector<Allocating> allocating;
    allocating.reserve(100'000);
    long frame = 0;
    long counted = 0;
    for (;; ++frame) {
        world.input().BeginFrame();
        if (!bot.BeforeStep(world.runtime())) {
            break;
        }
        const bool warm = bot.gameSeconds() >= WARM_SECONDS;
        heap_count::PrintStacks(warm);
        const long before = heap_count::Allocations();
        world.Frames(1);
        const long made = heap_count::Allocations() - before;
        heap_count::PrintStacks(false);
        if (warm) {
            ++counted;
            if (made != 0) {
                allocating.push_back({frame, bot.gameSeconds(), made});
            }
        }
        bot.AfterStep(world.runtime());
    }
    EXPECT_GT(counted, 60 * 60);
    std::ostringstream list;
    for (const Allocating& a : allocating) {
        list << " frame " << a.frame << " (" << a.second << " s): " << a.count << ";";
    }
    EXPECT_TRUE(allocating.empty())
        << allocating.size() << " of " << counted << " steady frames allocated:" << list.str();
}

}  // namespace
