#include "game/autopilot/GameInvariants.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/SceneDocument.h"
#include "game/backpack/Pool.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/StoreEncoder.h"
#include "tests/game/trade/StickPlayer.h"

namespace {

// Where the miner starts, away from the rocks.
constexpr glm::vec3 START{0.0f, 0.0f, 0.0f};

// Progress to start from: no coins, an empty backpack, and `coins` and `jasper` when given.
int Preset(int coins = 0, int jasper = 0) {
    PreferenceStore& store = PreferenceStore::Instance();
    for (const char* key : {"JSP", "QRZ", "LAP"}) {
        store.SetInt(key, 0);
    }
    store.SetInt("JSP", jasper);
    store.SetInt("COIN", coins);
    store.Save();
    return coins;
}

// Writes the store's map to its file with COIN changed, as a save the game never made would.
void WriteCoinsBehindTheGamesBack(int coins) {
    PreferenceStore& store = PreferenceStore::Instance();
    StoreEntries entries = store.Entries();
    entries.Set("coin", StoreValue::Int(coins));
    StoreEncoder encoder;
    std::ofstream(store.FilePath(), std::ios::binary | std::ios::trunc)
        << encoder.EncodeFile(store.Stamp(), entries);
}

// The default world played through its stick and watched by the invariants from its start,
// every frame checked as the headless runner checks it.
struct Watched {
    explicit Watched(int coins = 0, double stagedLimit = GameInvariants::STAGED_LIMIT,
                     int jasper = 0)
        : preset(Preset(coins, jasper)), checks(&report, stagedLimit) {
        checks.Begin(player.world.runtime());
    }
    ~Watched() {
        checks.End(player.world.runtime());
        // A case may have left a file the game never wrote: the next world starts from a good one.
        PreferenceStore::Instance().Save();
    }

    void Frame() {
        player.world.Frames(1);
        checks.AfterStep(player.world.runtime());
    }
    template <class Done>
    bool Until(double seconds, Done done) {
        for (double t = 0.0; t < seconds && !done(); t += game_testing::MainSceneWorld::STEP) {
            Frame();
        }
        return done();
    }
    bool WalkTo(const char* path, float reach) {
        return WalkTo(player.world.Object(path).transform().position(), reach);
    }
    // Steers straight at `target` and stops within `reach` metres of it.
    bool WalkTo(const glm::vec3& target, float reach) {
        const auto there = [&] {
            const glm::vec3 p = player.miner.position();
            const glm::vec2 to(target.x - p.x, target.z - p.z);
            if (glm::length(to) < reach) {
                return true;
            }
            player.world.input().SetStick(glm::normalize(to));
            return false;
        };
        const bool arrived = Until(15.0, there);
        player.world.input().SetStick({0.0f, 0.0f});
        return arrived;
    }
    int Carried() const { return player.backpack.GetStoneCount(StoneType::JSP); }
    int FreeSpace() const { return player.backpack.GetFeeeSpace(); }
    // Mines the first rock until `stones` are carried, then stands back until every stone
    // dropped has landed or arrived.
    void Mine(int stones) {
        ASSERT_TRUE(WalkTo("Rocks/Rock JSP 1", 1.6f));
        ASSERT_TRUE(Until(40.0, [&] { return Carried() >= stones || FreeSpace() == 0; }));
        ASSERT_TRUE(WalkTo(START, 0.5f));
        Until(3.0, [] { return false; });
    }
    template <class T>
    T& Record(const char* name) {
        return *dynamic_cast<T*>(player.world.runtime().sceneDocument()->FindRecord(name));
    }

    int preset;
    std::ostringstream report;
    GameInvariants checks;
    trade_testing::StickPlayer player;
};

// A full backpack mined, carried to the exchange and sold, a bigger backpack bought, part of the
// first gate paid (the payment stages its saves) and the new room filled: every frame holds.
TEST(GameInvariants, TheDefaultWorldPlayedAWhileKeepsItsBooks) {
    Watched game(20);
    game.Mine(1000);
    ASSERT_EQ(game.FreeSpace(), 0);
    ASSERT_TRUE(game.WalkTo("Exchange", 0.5f));
    ASSERT_TRUE(game.Until(30.0, [&] { return game.Carried() == 0; }));
    ASSERT_TRUE(game.player.upgrades.CanUnlockNext(UpgradeType::BackpackSpace));
    game.player.upgrades.UnlockNext(UpgradeType::BackpackSpace);
    ASSERT_TRUE(game.WalkTo(START, 0.5f));
    ASSERT_TRUE(game.WalkTo("Gate 0-1/Pay Area", 0.3f));
    ASSERT_TRUE(game.Until(20.0, [&] { return game.player.economy.Coins() == 0; }));
    game.Mine(1000);
    EXPECT_EQ(game.FreeSpace(), 0);
}

// A load saved bigger than the backpack's room is the game's own: the free space below zero is
// what it holds, and selling at the exchange brings it back.
TEST(GameInvariants, AnOverFullBackpackKeepsItsBooks) {
    PreferenceStore::Instance().SetInt("BackpackUpLvl", 0);  // the first size: room for 20
    Watched game(0, GameInvariants::STAGED_LIMIT, 25);
    ASSERT_EQ(game.FreeSpace(), -5);
    ASSERT_TRUE(game.WalkTo("Exchange", 0.5f));
    ASSERT_TRUE(game.Until(30.0, [&] { return game.Carried() == 0; }));
    EXPECT_EQ(game.FreeSpace(), 20);
}

// The start: the game loads what the store file holds, and says so in one line.
TEST(GameInvariants, TheStartIsWhatTheStoreFileHolds) {
    Watched game(37);
    EXPECT_NE(game.report.str().find(R"(invariants: loaded {"COIN":37,"JSP":0,"QRZ":0,"LAP":0,)"),
              std::string::npos)
        << game.report.str();

    // A file that holds other progress than the game loaded: a lost or stale save.
    GameInvariants late;
    WriteCoinsBehindTheGamesBack(40);
    std::string caught = "nothing caught";
    try {
        late.Begin(game.player.world.runtime());
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    late.End(game.player.world.runtime());
    EXPECT_NE(caught.find("at the start, the game loaded COIN = 37 but the store file holds 40"),
              std::string::npos)
        << caught;
}

struct Breakage {
    const char* name;
    std::function<void(Watched&)> breakIt;
    const char* says;
};

class GameInvariantsCatch : public testing::TestWithParam<Breakage> {};

// A few stones mined, then one book broken as a fault would break it: the next frame, or the
// first after the staged limit of 1 s, fails with the invariant's message.
TEST_P(GameInvariantsCatch, TheBrokenBook) {
    Watched game(10, 1.0);
    game.Mine(3);
    GetParam().breakIt(game);
    try {
        game.Until(3.0, [] { return false; });
        FAIL() << "nothing caught";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Books, GameInvariantsCatch,
    testing::Values(
        Breakage{
            "AStoneReleasedFromThePoolBehindTheBackpacksBack",
            [](Watched&) { Pool::Instance().Get(PoolObjectTag::StoneLoot_QRZ).SetActive(true); },
            "stones: QRZ: 1 loose (on the ground or flying), but 0 at the start + 0 dropped"},
        Breakage{"APooledCopyTakenAndNeverSwitchedOn",
                 [](Watched&) { Pool::Instance().Get(PoolObjectTag::StoneLoot_LAP); },
                 "pool: StoneLoot_LAP: "},
        Breakage{"APooledCopyReturnedTwice",
                 [](Watched&) {
                     Pool& pool = Pool::Instance();
                     engine::SceneObject& copy = pool.Get(PoolObjectTag::BackpackStone_QRZ);
                     pool.Return(PoolObjectTag::BackpackStone_QRZ, copy);
                     pool.Return(PoolObjectTag::BackpackStone_QRZ, copy);
                 },
                 "pool: BackpackStone_QRZ: "},
        Breakage{
            "ACarriedCountOverwritten",
            [](Watched& g) { g.player.backpack.SetStoneCount(StoneType::JSP, g.Carried() + 1); },
            " carried, but 0 at the start + "},
        Breakage{"AStoneShownOnTheBackThatIsNotCarried",
                 [](Watched&) {
                     Pool::Instance().Get(PoolObjectTag::BackpackStone_LAP).SetActive(true);
                 },
                 "stones: LAP: 0 carried, but 1 shown on the miner's back"},
        Breakage{"FreeSpaceOffByOne",
                 [](Watched& g) { g.Record<BackpackDSSO>("backpack").FreeSpace -= 1; },
                 "backpack: free space "},
        Breakage{"CoinsSetDirectly",
                 [](Watched& g) {
                     EconomyDSSO& economy = g.Record<EconomyDSSO>("economy");
                     economy.SetCoins(economy.Coins() + 7);
                 },
                 "coins: 17, but 10 at the start + 0 earned - 0 spent"},
        Breakage{"CoinsBelowZero", [](Watched& g) { g.player.economy.ReduceCoins(11); },
                 "coins: -1, but 10 at the start + 0 earned - 11 spent"},
        Breakage{"AChangeNeitherSavedNorStaged",
                 [](Watched& g) { g.player.upgrades.LastUnlockeds[0] += 1; },
                 "saved progress: the game holds MagnetUpLvl = 1 but its saved-progress facade 0"},
        Breakage{"ADamagedStoreFile",
                 [](Watched&) {
                     std::ofstream(PreferenceStore::Instance().FilePath(), std::ios::trunc)
                         << "half a save";
                 },
                 "does not decode: "},
        Breakage{"AStoreVersionTheGameNeverHeld",
                 [](Watched&) { WriteCoinsBehindTheGamesBack(99); },
                 "store file: COIN = 99, but the game held 10 and then 10"},
        Breakage{"AStagedChangeNeverWritten",
                 [](Watched& g) {
                     g.player.economy.StageCoins(15);
                     g.player.economy.IncreaseCoins(5);
                 },
                 "store file: COIN = 10 for 1.0"}),
    [](const testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

}  // namespace
