#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/WorldText.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/trade/BridgesManager.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExpandCollisionManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

constexpr const char* GATE = "Gate 0-1";

// The default world (a pause T0 of 0.1 s) started with `coins` and the first gate's price left;
// the second gate's price is preset too. A price left above the first gate's 150 raises its full
// price to match, since a saved remainder above the full price is brought down to it.
struct Gate {
    static int Preset(int coins, int first, int second) {
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt("COIN", coins);
        store.SetInt("BridgeOneRem", first);
        store.SetInt("BridgeTwoRem", second);
        store.Save();
        return 0;
    }
    Gate(int coins, int first, int second = 400)
        : preset(Preset(coins, first, second)),
          world([first](nlohmann::json& scene) {
              scene["records"]["bridge1"]["BaseCost"] = std::max(150, first);
          }),
          payment(world.Get<ExpandCollisionManager>(GATE)),
          economy(world.Get<EconomyManager>("Game")) {}

    int preset;
    ui_testing::TraceRecorder trace{{"ui.text", "ui.fill", "panel", "analytics", "log", "mine"}};
    MainSceneWorld world;
    ExpandCollisionManager& payment;
    EconomyManager& economy;

    std::string Label() {
        return world.Get<engine::ui::WorldText>(std::string(GATE) + "/Price").text();
    }
    bool LabelShown() {
        return world.Get<engine::ui::WorldText>(std::string(GATE) + "/Price").isActiveAndEnabled();
    }
    bool Closed(const std::string& gate = GATE) {
        return world.Object(gate + "/Barrier").activeSelf() &&
               world.Object(gate + "/Pay Area").activeSelf() &&
               world.Object(gate + "/Coin Icon").activeSelf();
    }
    bool Open(const std::string& gate = GATE) {
        return !world.Object(gate + "/Barrier").activeSelf() &&
               !world.Object(gate + "/Pay Area").activeSelf() &&
               !world.Object(gate + "/Coin Icon").activeSelf();
    }
    int Bridges() { return world.Get<BridgesManager>("Bridges").OpenedBridges(); }
    static int Saved(const char* key) { return PreferenceStore::Instance().GetInt(key, -1); }
    // The coins of every step so far, in order.
    std::vector<int> Steps() const {
        std::vector<int> steps;
        for (const std::string& l : trace.lines) {
            const auto at = l.find(R"("event":"OnCoinSink","args":[)");
            if (at != std::string::npos) {
                steps.push_back(std::stoi(l.substr(at + 29)));
            }
        }
        return steps;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const std::string& l : trace.lines) {
            n += l.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

// Checked between the pauses: frames of 1/60 s do not land on them exactly.
TEST(GatePayment, TenCoinsForAPriceOf100PayTenSingleStepsThenSaveBothAndLeaveItClosed) {
    Gate gate(10, 100);
    gate.payment.PlayerEntered();
    EXPECT_EQ(gate.economy.Coins(), 9) << "the first coin in the frame of entry";
    EXPECT_EQ(gate.Label(), "99");
    gate.world.Seconds(0.25);
    EXPECT_EQ(gate.economy.Coins(), 7) << "at the unchanging pause T0";
    // A write made meanwhile (a stone collected, a purchase) holds the pair as it is now.
    gate.world.Get<SaveLoadManager>("Game").Save();
    EXPECT_EQ(gate.trace.lines.back(), R"(save {"keys":["coin","bridgeonerem"]})");
    gate.world.Seconds(0.6);
    EXPECT_EQ(gate.economy.Coins(), 1);
    gate.world.Seconds(0.3);
    EXPECT_EQ(gate.economy.Coins(), 0);
    EXPECT_EQ(gate.Steps(), std::vector<int>(10, 1));
    EXPECT_EQ(gate.Label(), "90");
    EXPECT_EQ(Gate::Saved("COIN"), 0);
    EXPECT_EQ(Gate::Saved("BridgeOneRem"), 90);
    EXPECT_TRUE(gate.Closed());
    EXPECT_EQ(gate.Count(R"("type":"Exchange","action":"stop")"), 1);
    EXPECT_EQ(gate.Count(R"("type":"Gate")"), 0);
    EXPECT_EQ(gate.Bridges(), 0);
}

TEST(GatePayment, APriceOf25OpensOnePauseAfterItsLastCoinWithItsFanfare) {
    Gate gate(1000, 25);
    gate.payment.PlayerEntered();
    gate.world.Seconds(2.45);
    EXPECT_EQ(gate.Steps(), std::vector<int>(25, 1));
    EXPECT_FALSE(gate.LabelShown()) << "switched off with the last coin";
    EXPECT_EQ(gate.Label(), "1") << "its text left as it was";
    EXPECT_TRUE(gate.Closed());
    gate.world.Seconds(0.1);
    EXPECT_TRUE(gate.Open());
    EXPECT_EQ(gate.Count(R"(sound {"type":"Gate","action":"play"})"), 1);
    EXPECT_EQ(Gate::Saved("BridgeOneRem"), 0);
    EXPECT_EQ(Gate::Saved("COIN"), 975);
    EXPECT_EQ(gate.Bridges(), 1);
}

// With both amounts at 30 or more the pause shrinks from T0 = 0.1 by 0.001 a step: after 99
// single steps it is below 0.0015 and each step pays 2, one step a frame, until the price left or
// the balance, tested before the step, is below 30.
TEST(GatePayment, SpeedsUpToTwoCoinsAStepWhileBothAmountsStayAt30OrMore) {
    struct Case {
        const char* name;
        int coins;
        int price;
        int doubles;  // steps of 2 after the 99 single ones
        int singles;  // steps of 1 after those
    };
    const Case cases[] = {
        // 31 left at unit 2: one step of 2 leaves 29, then steps of 1.
        {"the price runs low", 1000, 99 + 31, 1, 29},
        // A balance of exactly 30 still pays 2, leaving 28.
        {"the balance runs low", 99 + 36, 1000, 4, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate(c.coins, c.price);
        gate.payment.PlayerEntered();
        gate.world.Seconds(10.0);
        std::vector<int> expected(99, 1);
        expected.insert(expected.end(), c.doubles, 2);
        expected.insert(expected.end(), c.singles, 1);
        EXPECT_EQ(gate.Steps(), expected);
        EXPECT_EQ(gate.economy.Coins() + (c.price - Gate::Saved("BridgeOneRem")), c.coins);
    }
}

// One payment while the miner is inside any of the gate's areas; leaving cuts it off, saves both
// and resets the pace, so that entering again starts at T0 with single coins.
TEST(GatePayment, RunsOnePaymentAtATimeAndEnteringAgainStartsAtTheFirstPace) {
    Gate gate(1000, 1000);
    gate.payment.PlayerEntered();
    gate.payment.PlayerEntered();
    EXPECT_EQ(gate.economy.Coins(), 999) << "one payment, not two";
    gate.payment.PlayerExited();
    gate.world.Seconds(5.0);
    const int paid = 1000 - gate.economy.Coins();
    // At an unchanging T0 five seconds pay 51 coins.
    EXPECT_GT(paid, 51) << "still inside one area: the payment went on and sped up";
    gate.payment.PlayerExited();
    EXPECT_EQ(Gate::Saved("COIN"), 1000 - paid);
    EXPECT_EQ(Gate::Saved("BridgeOneRem"), 1000 - paid);
    gate.world.Seconds(0.5);
    EXPECT_EQ(gate.economy.Coins(), 1000 - paid) << "left: the payment stopped";

    gate.payment.PlayerEntered();
    EXPECT_EQ(gate.economy.Coins(), 999 - paid);
    gate.world.Seconds(0.09);
    EXPECT_EQ(gate.economy.Coins(), 999 - paid) << "the pause is T0 again";
    gate.world.Seconds(0.03);
    EXPECT_EQ(gate.economy.Coins(), 998 - paid) << "and the unit 1";
}

TEST(GatePayment, EnteringWithNoCoinsStartsAndStopsTheSoundAndSavesBothUnchanged) {
    Gate gate(0, 100);
    gate.payment.PlayerEntered();
    EXPECT_EQ(gate.Count(R"("type":"Exchange","action":"play")"), 1);
    EXPECT_EQ(gate.Count(R"("type":"Exchange","action":"stop")"), 1);
    EXPECT_TRUE(gate.Steps().empty());
    EXPECT_EQ(Gate::Saved("BridgeOneRem"), 100);
    EXPECT_TRUE(gate.Closed());
}

// A gate found paid at start-up opens at once without sound and counts among the open bridges,
// as does a gate paid off later; each counts once.
TEST(GateStart, PaidGatesOpenSilentlyAndEachCountsOnceAmongTheOpenBridges) {
    struct Case {
        int first;
        int second;
        int bridges;
    };
    for (const Case c : {Case{0, 400, 1}, Case{0, 0, 2}, Case{150, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second) + " left");
        Gate gate(100, c.first, c.second);
        EXPECT_EQ(gate.Open("Gate 0-1"), c.first == 0);
        EXPECT_EQ(gate.Open("Gate 1-2"), c.second == 0);
        EXPECT_EQ(gate.LabelShown(), c.first != 0);
        EXPECT_EQ(gate.Count(R"("type":"Gate")"), 0);
        EXPECT_EQ(gate.Bridges(), c.bridges);
    }
    Gate gate(100, 0, 3);
    gate.world.Get<ExpandCollisionManager>("Gate 1-2").PlayerEntered();
    gate.world.Seconds(0.35);
    EXPECT_TRUE(gate.Open("Gate 1-2"));
    EXPECT_EQ(gate.Bridges(), 2);
    gate.world.Get<ExpandCollisionManager>("Gate 1-2").PlayerExited();
    EXPECT_EQ(gate.Bridges(), 2);
}

// Each gate saves under its own key: paying part of the second with the first paid and leaving
// writes the second's remainder alone, and the next start finds the first still open.
TEST(GateStart, PayingTheSecondGateLeavesTheFirstGatesKeyAsItWas) {
    {
        Gate gate(1000, 0);
        auto& second = gate.world.Get<ExpandCollisionManager>("Gate 1-2");
        second.PlayerEntered();
        gate.world.Seconds(0.25);
        second.PlayerExited();
        EXPECT_EQ(gate.economy.Coins(), 997);
        EXPECT_EQ(gate.Count(R"(save {"keys":["coin","bridgetworem"]})"), 1);
        EXPECT_EQ(gate.Count("bridgeonerem"), 0) << "no write touched the first gate's key";
        EXPECT_EQ(Gate::Saved("BridgeOneRem"), 0);
        EXPECT_EQ(Gate::Saved("BridgeTwoRem"), 397);
    }
    MainSceneWorld next;
    EXPECT_FALSE(next.Object("Gate 0-1/Barrier").activeSelf());
    EXPECT_EQ(next.Get<engine::ui::WorldText>("Gate 1-2/Price").text(), "397");
}

// A saved remainder outside 0 to its gate's price (a damaged or edited file) is brought into it:
// below 0 the gate is paid and opens, above its price it costs its price; the next write
// carries the value brought in.
TEST(GateStart, ASavedRemainderOutsideZeroToThePriceIsBroughtIntoIt) {
    Gate gate(100, -5, 999);
    EXPECT_TRUE(gate.Open("Gate 0-1"));
    EXPECT_EQ(gate.world.Get<engine::ui::WorldText>("Gate 1-2/Price").text(), "400");
    EXPECT_EQ(Gate::Saved("BridgeOneRem"), 0);
    EXPECT_EQ(Gate::Saved("BridgeTwoRem"), 400);
    // A payment into the paid gate takes nothing (below 0 it took every coin and never ended).
    gate.payment.PlayerEntered();
    gate.world.Seconds(0.5);
    EXPECT_EQ(gate.economy.Coins(), 100);
}

}  // namespace
