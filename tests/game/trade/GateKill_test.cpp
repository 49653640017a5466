#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "tests/game/trade/KillRun.h"

namespace {

// The game killed at random moments while the miner, with 300 coins, pays the first gate's 150
// in the default world, leaving and coming back twice on the way: after every kill the file holds
// as many coins as the gate has not been paid, so the next start finds the coins and the price left
// in step.
TEST(GateKill, CoinsOnDiskAndThePricePaidAlwaysAddUp) {
    trade_testing::KillRun run("gate-kill");
    // From the start straight east onto the gate's pay area, out and back in twice: each way out
    // saves a part paid, the last stay pays the rest.
    run.Script(R"([{"at": 0.1, "stick": [1, 0]}, {"at": 1.5, "stick": [0, 0]},
        {"at": 3, "stick": [-1, 0]}, {"at": 3.4, "stick": [0, 0]},
        {"at": 4, "stick": [1, 0]}, {"at": 4.4, "stick": [0, 0]},
        {"at": 6, "stick": [-1, 0]}, {"at": 6.4, "stick": [0, 0]},
        {"at": 7, "stick": [1, 0]}, {"at": 7.4, "stick": [0, 0]}])");
    std::mt19937 random(11);
    int midPayment = 0;
    for (int round = 0; round < 40; ++round) {
        run.Fresh();
        ASSERT_EQ(run.Gemisles("store set COIN int:300"), 0);
        ASSERT_TRUE(run.Start("14"));
        run.KillAfter(random, 20'000, 500'000);
        const int coins = run.Saved("COIN");
        const int paid = 150 - run.Saved("BridgeOneRem");
        EXPECT_EQ(coins + paid, 300)
            << "round " << round << ": " << coins << " coins, " << paid << " paid";
        midPayment += paid > 0 && paid < 150 ? 1 : 0;
    }
    // How many kills left a gate partly paid on disk, for whoever reads the log.
    std::printf("kills leaving the gate partly paid: %d of 40\n", midPayment);
}

}  // namespace
