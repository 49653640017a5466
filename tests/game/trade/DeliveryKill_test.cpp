#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "tests/game/trade/KillRun.h"

namespace {

// The game killed at random moments while the miner hands 20 JSP to jewelers who need 30: after
// every kill the file holds as many stones still carried as the jewelers' remainder has not gone
// down by, never a stone gone without being counted, and the next start goes on from there.
TEST(DeliveryKill, StonesCarriedAndDeliveredOnDiskAlwaysAddUp) {
    trade_testing::KillRun run("delivery-kill");
    // To the jeweler stalls south-west of the start.
    run.Script(R"([{"at": 0.1, "stick": [-0.567, -0.824]}, {"at": 1.35, "stick": [0, 0]}])");
    std::mt19937 random(11);
    int midDelivery = 0;
    for (int round = 0; round < 40; ++round) {
        run.Fresh();
        ASSERT_EQ(run.Gemisles("store set JSP int:20"), 0);
        ASSERT_EQ(run.Gemisles("store set JSPREM int:30"), 0);
        ASSERT_TRUE(run.Start("5"));
        // After the first stone's save: the other 19 go within about 30 ms of real time.
        run.KillAfterNextWrite(random, 30'000);
        const int carried = run.Saved("JSP", -1);
        const int delivered = 30 - run.Saved("JSPREM", -1);
        EXPECT_EQ(carried + delivered, 20)
            << "round " << round << ": " << carried << " carried, " << delivered << " delivered";
        midDelivery += carried > 0 && delivered > 0 ? 1 : 0;
    }
    // How many kills fell in the middle of a delivery, for whoever reads the log.
    std::printf("kills during a delivery: %d of 40\n", midDelivery);

    // Restarted after the last kill, the game goes on from what the file holds.
    const int carried = run.Saved("JSP", -1);
    ASSERT_EQ(run.RunToEnd("5"), 0);
    EXPECT_EQ(run.Saved("JSP", -1), 0);
    EXPECT_EQ(run.Saved("JSPREM", -1), 10) << carried << " were still carried after the last kill";
}

}  // namespace
