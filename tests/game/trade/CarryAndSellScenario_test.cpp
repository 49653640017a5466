#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/backpack/BackpackManager.h"
#include "game/persistence/PreferenceStore.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/EconomyManager.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// The default world played through its stick, starting with `coins` saved.
struct Play {
    static int Preset(int coins) {
        PreferenceStore::Instance().SetInt("COIN", coins);
        PreferenceStore::Instance().Save();
        return coins;
    }
    explicit Play(int coins) : presetCoins(Preset(coins)) {}

    int presetCoins;
    MainSceneWorld world;
    BackpackManager& backpack = world.Get<BackpackManager>("Game");
    EconomyManager& economy = world.Get<EconomyManager>("Game");
    UpgradeManager& upgrades = world.Get<UpgradeManager>("Game");
    engine::Transform& miner = world.Object("Miner").transform();

    // Steps frames until `done` holds or `seconds` have passed; says which.
    template <class Done>
    bool Until(double seconds, Done done) {
        for (double t = 0.0; t < seconds; t += MainSceneWorld::STEP) {
            if (done()) {
                return true;
            }
            world.Frames(1);
        }
        return done();
    }
    // Steers straight at the object at `path` and stops within `reach` metres of it.
    bool WalkTo(const char* path, float reach) {
        const glm::vec3 target = world.Object(path).transform().position();
        const bool arrived = Until(10.0, [&] {
            const glm::vec3 p = miner.position();
            const glm::vec2 to(target.x - p.x, target.z - p.z);
            if (glm::length(to) < reach) {
                return true;
            }
            world.input().SetStick(glm::normalize(to));
            return false;
        });
        world.input().SetStick({0.0f, 0.0f});
        return arrived;
    }
    nlohmann::json Backpack() const {
        nlohmann::json state;
        backpack.ReportState(state);
        return state["backpack"];
    }
};

// Mine until the backpack is full, carry it to the exchange, sell it all, buy a bigger backpack
// with the coins, and find the next load fills the new room.
TEST(CarryAndSellScenario, MineCarrySellAndBuyABiggerBackpack) {
    Play play(20);
    ASSERT_TRUE(play.WalkTo("Rocks/Rock JSP 1", 1.6f));
    ASSERT_TRUE(play.Until(40.0, [&] { return play.Backpack()["freeSpace"] == 0; }))
        << play.Backpack();
    const int carried = play.backpack.GetStoneCount(StoneType::JSP);
    EXPECT_EQ(carried, play.Backpack()["capacity"]);

    ASSERT_TRUE(play.WalkTo("Exchange", 0.5f));
    ASSERT_TRUE(play.Until(30.0, [&] { return play.backpack.GetStoneCount(StoneType::JSP) == 0; }));
    const int earned = play.economy.Coins() - play.presetCoins;
    EXPECT_EQ(earned, 2 * carried) << "a JSP sells for 2";
    EXPECT_EQ(PreferenceStore::Instance().GetInt("COIN", -1), play.economy.Coins());
    EXPECT_EQ(PreferenceStore::Instance().GetInt("JSP", -1), 0);

    const int cost = play.upgrades.GetCost(UpgradeType::BackpackSpace);
    ASSERT_TRUE(play.upgrades.CanUnlockNext(UpgradeType::BackpackSpace));
    play.upgrades.UnlockNext(UpgradeType::BackpackSpace);
    EXPECT_EQ(play.economy.Coins(), play.presetCoins + earned - cost);
    EXPECT_EQ(play.Backpack()["capacity"], carried + 10);

    ASSERT_TRUE(play.WalkTo("Rocks/Rock JSP 1", 1.6f));
    ASSERT_TRUE(play.Until(60.0, [&] { return play.Backpack()["freeSpace"] == 0; }));
    EXPECT_EQ(play.backpack.GetStoneCount(StoneType::JSP), carried + 10);
}

}  // namespace
