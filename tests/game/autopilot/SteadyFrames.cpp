#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundClip.h"
#include "engine/platform/SceneReload.h"
#include "game/autopilot/Autopilot.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/support/TempDir.h"

namespace {

// The autopilot plays the default world from a fresh start to the win, saving to the disk as the
// game does (the store's writer thread included). Once the first minute has run the kinds of
// frame that keep coming back (mining, loose stones from the pool, carrying, selling, jewelers,
// tweens and routines, saves, analytics lines), no frame allocates on any thread to the end of
// the game, firsts of their kind included: keys saved for the first time, the first power-up, a
// panel's first show, a bigger backpack, the win panel. GEM_ALLOCATION_STACKS=1 prints where each
// counted allocation came from.
TEST(SteadyFrames, TheBotsGameAllocatesNothingAfterTheFirstMinute) {
    constexpr double WARM_SECONDS = 60.0;
    constexpr double MOST_SECONDS = 1800.0;
    game_testing::MainSceneWorld world;
    // The sounds are made once, on threads of their own, beside the first frames: done before
    // counting, as they would be long before a player's first minute was up.
    for (const std::string& name : engine::audio::ClipLibrary::Names()) {
        engine::audio::ClipLibrary::Find(name)->samples();
    }
    Autopilot::Options options;
    options.untilWin = true;
    options.seconds = MOST_SECONDS;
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
        bench_support::PrintStacks(warm);
        const long before = bench_support::Allocations();
        world.Frames(1);
        const long made = bench_support::Allocations() - before;
        bench_support::PrintStacks(false);
        if (warm) {
            ++counted;
            if (made != 0) {
                allocating.push_back({frame, bot.gameSeconds(), made});
            }
        }
        bot.AfterStep(world.runtime());
    }
    EXPECT_LT(bot.gameSeconds(), MOST_SECONDS) << "the game was not won";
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
    const long before = bench_support::Allocations();
    bool changed = false;
    for (int look = 0; look < 40; ++look) {
        now += engine::SceneWatch::POLL_INTERVAL;
        if (look == 10) {
            std::filesystem::rename(files[1], aside);
        } else if (look == 20) {
            std::filesystem::rename(aside, files[1]);
        }
        bench_support::PrintStacks(true);
        changed = watch.Changed(now) || changed;
        bench_support::PrintStacks(false);
    }
    EXPECT_TRUE(changed) << "the file that went missing was noticed";
    EXPECT_EQ(bench_support::Allocations(), before);
}

}  // namespace
