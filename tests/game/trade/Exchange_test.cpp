#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/audio/AudioManager.h"
#include "game/persistence/PreferenceStore.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExchangeManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// The default world with 2 JSP (value 2) and 1 LAP (value 7) in the backpack and a pause of 0.1 s.
struct Sale {
    MainSceneWorld world{};
    ExchangeManager& exchange;
    EconomyManager& economy;
    ui_testing::TraceRecorder trace{{"ui.text", "ui.fill", "panel", "analytics", "log"}};

    static int Preset() {
        PreferenceStore::Instance().SetInt("JSP", 2);
        PreferenceStore::Instance().SetInt("LAP", 1);
        PreferenceStore::Instance().Save();
        return 0;
    }
    explicit Sale(int = Preset())
        : exchange(world.Get<ExchangeManager>("Exchange")),
          economy(world.Get<EconomyManager>("Game")) {}

    // The trace's coin changes, sales sounds and saves since `from`, each with its game time.
    std::vector<std::string> Told(std::size_t from = 0) const {
        std::vector<std::string> told;
        for (std::size_t i = from; i < trace.lines.size(); ++i) {
            const std::string& l = trace.lines[i];
            if (l.find("OnCoinSource") != std::string::npos ||
                l.find("\"Exchange\"") != std::string::npos || l.rfind("save ", 0) == 0) {
                told.push_back(l);
            }
        }
        return told;
    }
    int SavedCoins() { return PreferenceStore::Instance().GetInt("COIN", -1); }
};

TEST(Exchange, SellsStoneByStoneAPauseApartThenSavesAndStops) {
    Sale sale;
    // Checked between the pauses: frames of 1/60 s do not land on them exactly.
    sale.exchange.EnteredExchange();
    EXPECT_EQ(sale.economy.Coins(), 2) << "the first stone in the frame of entry";
    sale.world.Seconds(0.15);
    EXPECT_EQ(sale.economy.Coins(), 4);
    sale.world.Seconds(0.1);
    EXPECT_EQ(sale.economy.Coins(), 11) << "the LAP, one pause later";
    sale.world.Seconds(0.1);
    const auto told = sale.Told();
    ASSERT_EQ(told.size(), 9u) << ::testing::PrintToString(told);
    EXPECT_EQ(told[0], R"(sound {"type":"Exchange","action":"play"})");
    // Each stone's save carries the coins it brought, and the coins earned so far before it.
    EXPECT_EQ(told[1], R"(save {"keys":["jsp","coin"]})");
    EXPECT_EQ(told[5], R"(save {"keys":["lap","coin","coinsearned"]})");
    EXPECT_EQ(told[7], R"(save {"keys":["coinsearned"]})")
        << "the balance saved at the end, already on disk, with the last stone's coins earned";
    EXPECT_EQ(told[8], R"(sound {"type":"Exchange","action":"stop"})");
    EXPECT_EQ(sale.SavedCoins(), 11);
}

// Two areas entered (or an exit lost): one sale; it stops when the last area is left.
TEST(Exchange, RunsOneSaleWhileTheMinerIsInsideAnyOfItsAreas) {
    Sale sale;
    sale.exchange.EnteredExchange();
    sale.exchange.EnteredExchange();
    EXPECT_EQ(sale.economy.Coins(), 2);
    sale.world.Seconds(0.05);
    sale.exchange.ExitedExchange();
    sale.world.Seconds(0.1);
    EXPECT_EQ(sale.economy.Coins(), 4) << "still inside one area";
    sale.exchange.ExitedExchange();
    sale.world.Seconds(0.5);
    EXPECT_EQ(sale.economy.Coins(), 4) << "left: the sale stopped";
    EXPECT_EQ(sale.SavedCoins(), 4);
    // Back in: the sale goes on from what is left.
    sale.exchange.EnteredExchange();
    EXPECT_EQ(sale.economy.Coins(), 11);
}

// A balance at the top of the int range the file keeps stays there through a sale (it wrapped to
// below zero), on screen and on disk alike.
TEST(Exchange, ABalanceAtTheTopStaysThereThroughASale) {
    constexpr int MOST = std::numeric_limits<std::int32_t>::max();
    PreferenceStore::Instance().SetInt("COIN", MOST - 3);
    Sale sale;
    sale.exchange.EnteredExchange();
    sale.world.Seconds(0.35);
    EXPECT_EQ(sale.economy.Coins(), MOST);
    EXPECT_EQ(sale.SavedCoins(), MOST);
    EXPECT_EQ(PreferenceStore::Instance().GetInt("JSP", -1), 0);
    EXPECT_EQ(PreferenceStore::Instance().GetInt("LAP", -1), 0);
}

}  // namespace
