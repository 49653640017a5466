#include <gtest/gtest.h>

#include "game/persistence/PreferenceStore.h"
#include "tests/game/trade/StickPlayer.h"

namespace {

// The default world played through its stick, starting with `coins` saved.
struct Play {
    static int Preset(int coins) {
        PreferenceStore::Instance().SetInt("COIN", coins);
        PreferenceStore::Instance().Save();
        return coins;
    }
    explicit Play(int coins) : presetCoins(Preset(coins)) {}

    int presetCoins;
    trade_testing::StickPlayer player;
};

// Mine until the backpack is full, carry it to the exchange, sell it all, buy a bigger backpack
// with the coins, and find the next load fills the new room.
TEST(CarryAndSellScenario, MineCarrySellAndBuyABiggerBackpack) {
    Play play(20);
    ASSERT_TRUE(play.player.WalkTo("Rocks/Rock JSP 1", 1.6f));
    ASSERT_TRUE(play.player.Until(40.0, [&] { return play.player.Backpack()["freeSpace"] == 0; }))
        << play.player.Backpack();
    const int carried = play.player.backpack.GetStoneCount(StoneType::JSP);
    EXPECT_EQ(carried, play.player.Backpack()["capacity"]);

    ASSERT_TRUE(play.player.WalkTo("Exchange", 0.5f));
    ASSERT_TRUE(play.player.Until(
        30.0, [&] { return play.player.backpack.GetStoneCount(StoneType::JSP) == 0; }));
    const int earned = play.player.economy.Coins() - play.presetCoins;
    EXPECT_EQ(earned, 2 * carried) << "a JSP sells for 2";
    EXPECT_EQ(PreferenceStore::Instance().GetInt("COIN", -1), play.player.economy.Coins());
    EXPECT_EQ(PreferenceStore::Instance().GetInt("JSP", -1), 0);

    const int cost = play.player.upgrades.GetCost(UpgradeType::BackpackSpace);
    ASSERT_TRUE(play.player.upgrades.CanUnlockNext(UpgradeType::BackpackSpace));
    play.player.upgrades.UnlockNext(UpgradeType::BackpackSpace);
    EXPECT_EQ(play.player.economy.Coins(), play.presetCoins + earned - cost);
    EXPECT_EQ(play.player.Backpack()["capacity"], carried + 10);

    ASSERT_TRUE(play.player.WalkTo("Rocks/Rock JSP 1", 1.6f));
    ASSERT_TRUE(play.player.Until(60.0, [&] { return play.player.Backpack()["freeSpace"] == 0; }));
    EXPECT_EQ(play.player.backpack.GetStoneCount(StoneType::JSP), carried + 10);
}

}  // namespace
