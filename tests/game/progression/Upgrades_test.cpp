/*
 * Checks buying upgrades along a price ladder: what a new game owns, what a purchase charges,
 * saves and announces, and how saved progress is restored. Each test builds a Shop, which stores
 * the coins and the number of magnet steps bought before the world starts, then drives the upgrade
 * manager directly. The effect is read back from the balance, the store and the scale of the
 * magnet object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/state/BackpackDSSO.h"
#include "game/persistence/PreferenceStore.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/EconomyManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// The default world's ladders: magnet 0, 40, 90, 160 (four entries); the backpack's its own.
struct Shop {
    // Declared before the two references, since members initialize in declaration order and both
    // are looked up in it.
    MainSceneWorld world;
    UpgradeManager& upgrades;
    EconomyManager& economy;
    // The comma expression runs Preset first and then passes nullptr as the world's patch, so the
    // managers start with the preset already in the store.
    explicit Shop(int coins = 0, int magnetBought = 0)
        : world((Preset(coins, magnetBought), nullptr)),
          upgrades(world.Get<UpgradeManager>("Game")),
          economy(world.Get<EconomyManager>("Game")) {}
    // Static because it runs while `world` is being initialized, before the members exist.
    static void Preset(int coins, int magnetBought) {
        PreferenceStore::Instance().SetInt("COIN", coins);
        PreferenceStore::Instance().SetInt("MagnetUpLvl", magnetBought);
        PreferenceStore::Instance().Save();
    }
    float MagnetScale() { return world.Object("Miner/Magnet").transform().localScale().x; }
};

TEST(Upgrades, ANewGameOwnsTheFirstStepOfEachLadder) {
    Shop shop;
    // Counts bought steps from zero, while GetLevel counts from one: 0 here is level 1. GetCost
    // gives the price of the next step, 40.
    EXPECT_EQ(shop.upgrades.LastUnlockeds, (std::vector<int>{0, 0}));
    EXPECT_EQ(shop.upgrades.GetLevel(UpgradeType::MagnetRadius), 1);
    EXPECT_EQ(shop.upgrades.GetCost(UpgradeType::MagnetRadius), 40);
    EXPECT_FALSE(shop.upgrades.CanUnlockNext(UpgradeType::MagnetRadius));
    EXPECT_FLOAT_EQ(shop.MagnetScale(), 2.6f);
}

// The coins go and are saved in one write with the new level, then the purchase is announced; an
// exact balance is enough.
TEST(Upgrades, APurchaseIsOneWriteOfTheCoinsAndTheLevelThenItsAnnouncement) {
    Shop shop(40);
    ASSERT_TRUE(shop.upgrades.CanUnlockNext(UpgradeType::MagnetRadius));
    // Created after the shop, so the events of the world's start stay out of the exact comparison.
    ui_testing::TraceRecorder trace({"ui.text", "ui.fill", "panel", "analytics", "log", "sound"});
    shop.upgrades.UnlockNext(UpgradeType::MagnetRadius);
    EXPECT_EQ(
        trace.lines,
        (std::vector<std::string>{
            R"(event {"source":"EconomyManager","event":"OnCoinCountChanged","args":[]})",
            R"(event {"source":"EconomyManager","event":"OnCoinSink","args":[40]})",
            R"(save {"keys":["coin","magnetuplvl"]})",
            R"(event {"source":"UpgradeManager","event":"OnUpgradeUnlocked","args":["MagnetRadius",1]})"}));
    EXPECT_EQ(shop.economy.Coins(), 0);
    // One bought step widens the magnet by a quarter of its starting scale; two make it 1.5 times.
    EXPECT_FLOAT_EQ(shop.MagnetScale(), 2.6f * 1.25f);
}

TEST(Upgrades, AfterARestartTheBoughtStepsComeBackAndTheTopIsTheTop) {
    Shop two(500, 2);
    EXPECT_EQ(two.upgrades.GetLevel(UpgradeType::MagnetRadius), 3);
    EXPECT_EQ(two.upgrades.GetCost(UpgradeType::MagnetRadius), 160);
    EXPECT_FLOAT_EQ(two.MagnetScale(), 2.6f * 1.5f);
    // Pays 160 of the 500 coins, so the refusal below comes from the ladder's end and not from an
    // empty purse.
    two.upgrades.UnlockNext(UpgradeType::MagnetRadius);
    EXPECT_TRUE(two.upgrades.IsUpgradeMax(UpgradeType::MagnetRadius));
    EXPECT_EQ(two.upgrades.GetLevel(UpgradeType::MagnetRadius), 4);
    EXPECT_FALSE(two.upgrades.CanUnlockNext(UpgradeType::MagnetRadius)) << "whatever the balance";
}

// A saved count past the ladder (a damaged file) plays at the top instead of reading past it.
TEST(Upgrades, ASavedLevelPastTheLadderIsKeptAtItsTop) {
    // The ladder has four entries, so a saved 9 is cut to the last index, 3.
    Shop shop(500, 9);
    EXPECT_EQ(shop.upgrades.GetLastUnlockedsOf(UpgradeType::MagnetRadius), 3);
    EXPECT_TRUE(shop.upgrades.IsUpgradeMax(UpgradeType::MagnetRadius));
    EXPECT_FALSE(shop.upgrades.CanUnlockNext(UpgradeType::MagnetRadius));
    // Nothing was bought, so the corrected count must have reached the store during loading.
    EXPECT_EQ(PreferenceStore::Instance().GetInt("MagnetUpLvl", 0), 3)
        << "the next write carries the top, not the damage";
}

}  // namespace
