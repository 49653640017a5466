#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/DataDirectory.h"
#include "game/autopilot/Autopilot.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/StoreFormat.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/game/persistence/PowerCutDisk.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

// The autopilot plays the default world from a fresh start, saving as the game does through
// the store's writer thread onto a disk whose power is cut after every change it makes (three
// crash images each time): no image ever loses the file, holds a torn one or rolls back past
// the snapshot the writer held when the power went. GEM_POWER_CUT_MINUTES plays longer (the
// whole game takes about 13); CI plays the first 2.
TEST(PowerLoss, NoCrashImageOfABotGameResetsOrRollsBackPastTheSnapshotInFlight) {
    const char* minutes = std::getenv("GEM_POWER_CUT_MINUTES");
    storetest::TempDir dir;
    // Lives as long as the process: the store made on it does.
    static auto* disk = new PowerCutDisk(dir.Path() / StoreFormat::FileName());
    const auto previous = engine::DataDirectory::Get();
    engine::DataDirectory::Override(dir.Path());
    PreferenceStore::UseFileSystem(disk);
    {
        game_testing::MainSceneWorld world;
        Autopilot::Options options;
        options.untilWin = false;
        options.seconds = 60.0 * (minutes != nullptr ? std::atof(minutes) : 2.0);
        Autopilot bot(options);
        bot.Begin(world.runtime());
        for (;;) {
            world.input().BeginFrame();
            if (!bot.BeforeStep(world.runtime())) {
                break;
            }
            world.Frames(1);
            bot.AfterStep(world.runtime());
        }
        EXPECT_TRUE(PreferenceStore::Instance().Flush());
    }
    PreferenceStore::UseFileSystem(nullptr);
    engine::DataDirectory::Override(previous);

    const PowerCutDisk::Tally tally = disk->tally();
    EXPECT_EQ(tally.failures, 0) << tally.firstFailure;
    EXPECT_GT(tally.replaced, 100);
    EXPECT_GT(tally.inFlight, 0);
    std::printf(
        "%ld power cuts, %ld crash images: %ld with the last snapshot written, %ld with the one "
        "in flight, %ld failures; %ld snapshots written\n",
        tally.boundaries, tally.images, tally.acknowledged, tally.inFlight, tally.failures,
        tally.replaced);
}

}  // namespace
