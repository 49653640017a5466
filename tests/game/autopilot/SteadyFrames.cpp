#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/platform/SceneReload.h"
#include "game/autopilot/Autopilot.h"
#include "tests/game/autopilot/HeapCount.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/support/TempDir.h"

namespace {

// The autopilot plays the default world from a fresh start, saving to the disk as the game does
// (the store's writer thread included). Once the first two minutes have run the kinds of frame
// that keep coming back (mining, loose stones from the pool, carrying, selling, jewelers, tweens
// and routines, saves, analytics lines), the next four minutes' frames allocate nothing on any
// thread, keys saved for the first time included. What still allocates later is a first of its
// kind (a panel shown for the first time, Bullet's tree outgrowing its search stack, a list
// outgrowing its room). GEM_ALLOCATION_STACKS=1 prints where each counted allocation came from.
TEST(SteadyFrames, TheBotsGameAllocatesNothingOnceEveryKindOfFrameHasRun) {
    constexpr double WARM_SECONDS = 120.0;
    constexpr double PLAYED_SECONDS = 360.0;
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

// A watched game asks its watch every frame, which looks at the files every quarter second: the
// looks allocate nothing, a file that goes missing and comes back included.
TEST(SteadyFrames, WatchingTheScenesFilesAllocatesNothing) {
    testing_support::TempDir dir;
    std::vector<std::filesystem::path> files;
    for (const char* name : {"main.json", "islands.json", "project.json"}) {
        files.push_back(dir.Path() / name);
        std::ofstream(files.back()) << "{}";
    }
    const std::filesystem::path aside = dir.Path() / "aside";
    engine::SceneWatch watch;
    auto now = engine::SceneWatch::Clock::time_point{};
    watch.Watch(files, now, engine::SceneReload::FileClockNow());
    const long before = heap_count::Allocations();
    bool changed = false;
    for (int look = 0; look < 40; ++look) {
        now += engine::SceneWatch::POLL_INTERVAL;
        if (look == 10) {
            std::filesystem::rename(files[1], aside);
        } else if (look == 20) {
            std::filesystem::rename(aside, files[1]);
        }
        heap_count::PrintStacks(true);
        changed = watch.Changed(now) || changed;
        heap_count::PrintStacks(false);
    }
    EXPECT_TRUE(changed) << "the file that went missing was noticed";
    EXPECT_EQ(heap_count::Allocations(), before);
}

}  // namespace
