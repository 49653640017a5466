#include "game/autopilot/BalanceSweep.h"

#include <gtest/gtest.h>

#include "game/autopilot/chart/SweepChart.h"
#include "tests/game/autopilot/chart/XmlDocument.h"

namespace {

using Json = nlohmann::json;

const Json BAND = {{"winMinutes", {10, 25}}, {"longestIdleSeconds", 180}};

// A fresh start's report as the bot writes it: won at `win` (none when null), the longest idle
// stretch, levels reached at the times given (level 2 first).
Json Report(Json win, double idle, std::vector<double> levels, std::string result = "won") {
    Json milestones = Json::array();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        milestones.push_back(
            {{"t", levels[i]}, {"kind", "level"}, {"what", "level " + std::to_string(i + 2)}});
    }
    Json r = {{"result", result}, {"winSeconds", win},  {"milestones", milestones},
              {"band", BAND},     {"freshStart", true}, {"longestIdle", {{"seconds", idle}}}};
    if (win.is_number()) {
        r["withinBand"] = win.get<double>() >= 600 && win.get<double>() <= 1500 && idle <= 180;
    }
    if (result == "stuck") {
        r["stuck"] = "nothing changed for 4:00 while walking";
    }
    return r;
}

// Five games won at 100 s steps apart, one won outside the window, a stuck one, one that ended
// in an error: the percentiles interpolate between ranks, the top level is the highest any
// reached, the share within the band counts the stuck game as outside, and the stuck and the
// failed game are listed with the command that replays them.
TEST(BalanceSweep, SumsUpEachCombinationsGames) {
    SweepCell cell;
    cell.settings = {{"records.rockJSP.XPGain", 4}};
    const double wins[] = {700, 800, 900, 1000, 1100};
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        cell.games.push_back({seed,
                              Report(wins[seed - 1], 50.0 * static_cast<double>(seed),
                                     {10, 20, 300 + 10.0 * static_cast<double>(seed)}),
                              "", "bot --seed " + std::to_string(seed)});
    }
    cell.games.push_back({6, Report(1600, 90, {10, 20}), "", "bot --seed 6"});
    cell.games.push_back({7, Report(nullptr, 240, {10}, "stuck"), "", "bot --seed 7"});
    cell.games.push_back({8, Json(), "exit status 1: error in frame 3", "bot --seed 8"});
    const Json table = BalanceSweepTable({cell}, {{"until", "win"}});
    ASSERT_EQ(table["cells"].size(), 1u);
    const Json& row = table["cells"][0];
    EXPECT_EQ(table["band"], BAND);
    EXPECT_EQ(row["games"], 8);
    EXPECT_EQ(row["won"], 6);
    // Wins 700 800 900 1000 1100 1600: ranks 0.5, 2.5 and 4.5 of 0..5.
    EXPECT_DOUBLE_EQ(row["winSeconds"]["p10"].get<double>(), 750.0);
    EXPECT_DOUBLE_EQ(row["winSeconds"]["median"].get<double>(), 950.0);
    EXPECT_DOUBLE_EQ(row["winSeconds"]["p90"].get<double>(), 1350.0);
    // Idle 50 90 100 150 200 240 250 over the seven games with a report.
    EXPECT_DOUBLE_EQ(row["longestIdleSeconds"]["median"].get<double>(), 150.0);
    EXPECT_DOUBLE_EQ(row["longestIdleSeconds"]["max"].get<double>(), 250.0);
    EXPECT_EQ(row["topLevel"]["level"], 4);
    EXPECT_EQ(row["topLevel"]["games"], 5);
    EXPECT_DOUBLE_EQ(row["topLevel"]["medianSeconds"].get<double>(), 330.0);
    // Within: seeds 1 to 3 (4 and 5 idle too long); held to the band: the seven with a report.
    EXPECT_DOUBLE_EQ(row["withinBand"].get<double>(), 3.0 / 7.0);
    ASSERT_EQ(row["stuck"].size(), 1u);
    EXPECT_EQ(row["stuck"][0]["seed"], 7);
    EXPECT_EQ(row["stuck"][0]["why"], "nothing changed for 4:00 while walking");
    EXPECT_EQ(row["stuck"][0]["command"], "bot --seed 7");
    ASSERT_EQ(row["failed"].size(), 1u);
    EXPECT_EQ(row["failed"][0]["error"], "exit status 1: error in frame 3");

    EXPECT_EQ(BalanceSweepCsv(table),
              "records.rockJSP.XPGain,games,won,winP10,winMedian,winP90,longestIdleMedian,"
              "longestIdleMax,topLevel,topLevelGames,topLevelMedian,withinBand,stuck,failed\n"
              "4,8,6,750.0,950.0,1350.0,150.0,250.0,4,5,330.0,0.429,7,8\n");
}

// Games stopped at a time are held to the band only when they won; a cell without a win has
// no win figures; settings of several paths get a column each, values as written.
TEST(BalanceSweep, GamesStoppedAtATimeAndCellsWithoutAWin) {
    SweepCell first;
    first.settings = {{"records.a.list", {0, 10}}, {"records.b.ease", "In,Out"}};
    first.games.push_back({1, Report(nullptr, 30, {10}, "time up"), "", ""});
    SweepCell second;
    second.settings = {{"records.a.list", {0, 12}}, {"records.b.ease", "Out"}};
    second.games.push_back({1, Report(700, 30, {10}), "", ""});
    second.games.push_back({2, Report(nullptr, 30, {10}, "time up"), "", ""});
    const Json table = BalanceSweepTable({first, second}, {{"until", "120"}});
    EXPECT_TRUE(table["cells"][0]["winSeconds"]["median"].is_null());
    EXPECT_TRUE(table["cells"][0]["withinBand"].is_null());
    EXPECT_DOUBLE_EQ(table["cells"][1]["withinBand"].get<double>(), 1.0);
    const std::string csv = BalanceSweepCsv(table);
    EXPECT_EQ(csv.substr(0, csv.find('\n')).rfind("records.a.list,records.b.ease,games,", 0), 0u)
        << csv;
    EXPECT_NE(csv.find("\n\"[0,10]\",\"In,Out\",1,0,,,,30.0,30.0,2,1,10.0,,,\n"), csv.npos) << csv;

    // The chart draws a bar for the cell with wins and says so of the one without.
    const auto svg = game_testing::XmlDocument::Read(SweepChartSvg(table));
    ASSERT_TRUE(svg.problem.empty()) << svg.problem;
    EXPECT_EQ(svg.WithClass("spread").size(), 1u);
    EXPECT_EQ(svg.WithClass("top-level").size(), 1u);
    EXPECT_EQ(svg.WithClass("settings").size(), 2u);
    EXPECT_EQ(svg.WithClass("settings")[0]->text, "list=[0,10]  ease=In,Out");
    EXPECT_EQ(svg.WithClass("paths")[0]->text, "settings: records.a.list, records.b.ease");
}

}  // namespace
