#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "tests/game/trade/KillRun.h"

namespace {

// What the default world's ladders cost for `bought` purchases: the magnet's 40, 90, 160 and the
// backpack's 50, 120, 220.
int Spent(const int (&costs)[3], int bought) {
    int spent = 0;
    for (int i = 0; i < bought && i < 3; ++i) {
        spent += costs[i];
    }
    return spent;
}

// The game killed at random moments while the miner, with 500 coins, buys three magnet steps and
// two backpack steps at the shop: after every kill the file holds as many coins as the upgrades it
// holds did not cost, never coins spent on an upgrade it lost.
TEST(PurchaseKill, CoinsOnDiskAndTheUpgradesBoughtAlwaysAddUp) {
    trade_testing::KillRun run("purchase-kill");
    run.Script(R"([{"at": 0.1, "stick": [-1, 0]}, {"at": 1.4, "stick": [0, 0]},
        {"at": 2.0, "press": "Shop UI/Panel/Magnet/Buy"},
        {"at": 2.2, "press": "Shop UI/Panel/Magnet/Buy"},
        {"at": 2.4, "press": "Shop UI/Panel/Magnet/Buy"},
        {"at": 2.6, "press": "Shop UI/Panel/Backpack/Buy"},
        {"at": 2.8, "press": "Shop UI/Panel/Backpack/Buy"}])");
    constexpr int MAGNET[] = {40, 90, 160};
    constexpr int BACKPACK[] = {50, 120, 220};
    std::mt19937 random(5);
    int midShopping = 0;
    for (int round = 0; round < 30; ++round) {
        run.Fresh();
        ASSERT_EQ(run.Gemisles("store set COIN int:500"), 0);
        // The first-move hint done already: the first write of the run is the first purchase's.
        ASSERT_EQ(run.Gemisles("store set HintDone bool:true"), 0);
        ASSERT_TRUE(run.Start("4"));
        // After the first purchase's save: the other four follow within a few milliseconds.
        run.KillAfterNextWrite(random, 10'000);
        const int coins = run.Saved("COIN");
        const int magnet = run.Saved("MagnetUpLvl");
        const int backpack = run.Saved("BackpackUpLvl");
        EXPECT_EQ(coins + Spent(MAGNET, magnet) + Spent(BACKPACK, backpack), 500)
            << "round " << round << ": " << coins << " coins, magnet " << magnet << ", backpack "
            << backpack;
        midShopping += magnet + backpack > 0 && magnet + backpack < 5 ? 1 : 0;
    }
    // How many kills fell between the first purchase and the last, for whoever reads the log.
    std::printf("kills while shopping: %d of 30\n", midShopping);
}

}  // namespace
