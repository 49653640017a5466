#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "tests/game/trade/KillRun.h"

namespace {

// The game killed at random moments while the miner sells 20 JSP (2 coins each) at the
// exchange: after every kill the file holds as many coins as the stones it no longer holds were
// worth, never a stone gone without its coins.
TEST(SaleKill, CoinsOnDiskAndStonesStillCarriedAlwaysAddUp) {
    trade_testing::KillRun run("sale-kill");
    run.Script(R"([{"at": 0.1, "stick": [0, 1]}, {"at": 1.3, "stick": [0, 0]}])");
    std::mt19937 random(7);
    int midSale = 0;
    for (int round = 0; round < 40; ++round) {
        run.Fresh();
        ASSERT_EQ(run.Gemisles("store set JSP int:20"), 0);
        ASSERT_TRUE(run.Start("5"));
        // After the first stone's save: the other 19 go within about 30 ms of real time.
        run.KillAfterNextWrite(random, 30'000);
        const int coins = run.Saved("COIN");
        const int stones = run.Saved("JSP");
        EXPECT_EQ(coins + 2 * stones, 40)
            << "round " << round << ": " << coins << " coins and " << stones << " stones";
        midSale += coins > 0 && stones > 0 ? 1 : 0;
    }
    // How many kills fell in the middle of a sale, for whoever reads the log.
    std::printf("kills during a sale: %d of 40\n", midSale);
}

}  // namespace
