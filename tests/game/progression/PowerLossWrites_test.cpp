#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "game/persistence/PreferenceStore.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// What one write of the saved progress put in the file.
struct Image {
    int coins;
    int magnet;
    int backpack;
    int level;
    int xp;
};

// Every write of the file, as the store held it when it wrote: the file is replaced whole, so a
// power cut or a kill at any moment leaves one of these (or the one before the first).
class Writes : public engine::TraceWriter {
public:
    Writes() { engine::Trace::SetWriter(this); }
    ~Writes() override { engine::Trace::SetWriter(nullptr); }
    Writes(const Writes&) = delete;
    Writes& operator=(const Writes&) = delete;
    void Write(std::string_view kind, std::string_view) override {
        if (kind == "save") {
            PreferenceStore& store = PreferenceStore::Instance();
            images.push_back({store.GetInt("COIN", 0), store.GetInt("MagnetUpLvl", 0),
                              store.GetInt("BackpackUpLvl", 0), store.GetInt("Lvl", 1),
                              store.GetInt("Xp", 0)});
        }
    }
    std::vector<Image> images;
};

// Prices of the default world's ladders and its experience table [0, 10, 25, 45, ...].
constexpr int MAGNET[] = {0, 40, 90, 160};
constexpr int BACKPACK[] = {0, 50, 120, 220};
constexpr int XP_LEVEL[] = {0, 10, 25, 45, 70, 100, 140};

int Sum(const int* table, int count) {
    int sum = 0;
    for (int i = 0; i <= count; ++i) {
        sum += table[i];
    }
    return sum;
}

// The game buys both ladders to the top with 1000 coins and gains two levels; each file written on
// the way is replayed as what a power cut then leaves. In every one the coins and the upgrades
// add up to the 1000 (no coins gone without their upgrade), and the level and experience to the
// experience granted so far.
TEST(PowerLossWrites, EveryFileWrittenHoldsPurchasesAndLevelUpsWhole) {
    PreferenceStore::Instance().SetInt("COIN", 1000);
    PreferenceStore::Instance().Save();
    MainSceneWorld world;
    auto& upgrades = world.Get<UpgradeManager>("Game");
    auto& level = world.Get<PlayerLevelManager>("Game");
    Writes writes;
    const std::vector<int> granted = {12, 30, 3};
    std::vector<int> grantedSoFar = {0};
    for (int i = 0; i < 3; ++i) {
        upgrades.UnlockNext(UpgradeType::MagnetRadius);
        upgrades.UnlockNext(UpgradeType::BackpackSpace);
        level.OnMineDestroyed(granted[static_cast<std::size_t>(i)]);
        grantedSoFar.push_back(grantedSoFar.back() + granted[static_cast<std::size_t>(i)]);
        world.Frames(1);
    }
    ASSERT_EQ(level.Level(), 3);
    ASSERT_GE(writes.images.size(), 9u);
    for (std::size_t i = 0; i < writes.images.size(); ++i) {
        const Image& image = writes.images[i];
        SCOPED_TRACE("write " + std::to_string(i));
        EXPECT_EQ(image.coins + Sum(MAGNET, image.magnet) + Sum(BACKPACK, image.backpack), 1000);
        const int experience = Sum(XP_LEVEL, image.level - 1) + image.xp;
        EXPECT_NE(std::find(grantedSoFar.begin(), grantedSoFar.end(), experience),
                  grantedSoFar.end())
            << "level " << image.level << " with " << image.xp << " experience";
    }
}

}  // namespace
