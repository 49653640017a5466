/*
 * Folds the reports of many games into one JSON row per combination of settings, then renders that
 * JSON as CSV. BalanceSweepTable copies the first band it meets into `about` and hands the cells
 * to Row, which gathers times into vectors that Spread and Median sort and reduce. BalanceSweepCsv
 * works from the finished table alone, so it depends on the member names Row writes. A time or
 * share with no game behind it is null in the table and an empty field in the CSV.
 */
#include "game/autopilot/BalanceSweep.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

using Json = nlohmann::json;

// The value at fraction `p` (0 to 1) of the sorted `values`, between the nearest ranks.
double Percentile(const std::vector<double>& values, double p) {
    // The rank may fall between two values: of five values, p = 0.1 gives 0.4, four tenths of the
    // way from the first to the second. `values` must not be empty, or size() - 1 wraps around;
    // Spread and Median return before that.
    const double at = p * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // The clamp keeps p = 1 and a single value inside the vector.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

// Takes its own copy, so sorting leaves the caller's order alone.
Json Spread(std::vector<double> values) {
    if (values.empty()) {
        return {{"p10", nullptr}, {"median", nullptr}, {"p90", nullptr}};
    }
    std::sort(values.begin(), values.end());
    return {{"p10", Percentile(values, 0.1)},
            {"median", Percentile(values, 0.5)},
            {"p90", Percentile(values, 0.9)}};
}

Json Median(std::vector<double> values) {
    if (values.empty()) {
        return nullptr;
    }
    std::sort(values.begin(), values.end());
    return Percentile(values, 0.5);
}

// The level a milestone of kind "level" reached ("level 6"), or 0.
int LevelOf(const Json& milestone) {
    const std::string what = milestone.value("what", "");
    if (milestone.value("kind", "") != "level" || what.rfind("level ", 0) != 0) {
        return 0;
    }
    // "level " is six characters, so the number is read from there: "level 12" gives 12. Text that
    // is no number gives 0, which Row takes as no level.
    return std::atoi(what.c_str() + 6);
}

// Goes over the games twice: the highest level of the whole cell has to be known before the time
// each game reached it can be picked out.
Json Row(const SweepCell& cell, bool toWin) {
    std::vector<double> wins;
    std::vector<double> idles;
    int top = 0;
    for (const SweepGame& game : cell.games) {
        if (game.report.is_object()) {
            for (const Json& m : game.report.value("milestones", Json::array())) {
                top = std::max(top, LevelOf(m));
            }
        }
    }
    std::vector<double> topTimes;
    int judged = 0;
    int within = 0;
    bool banded = false;
    Json stuck = Json::array();
    Json failed = Json::array();
    for (const SweepGame& game : cell.games) {
        // A game without a report still counts in "games", but in none of the times or shares.
        if (!game.report.is_object()) {
            failed.push_back(
                {{"seed", game.seed}, {"error", game.failure}, {"command", game.command}});
            continue;
        }
        const Json& r = game.report;
        if (r.value("result", "") == "won" && r["winSeconds"].is_number()) {
            wins.push_back(r["winSeconds"].get<double>());
        }
        if (r.value("result", "") == "stuck") {
            stuck.push_back(
                {{"seed", game.seed}, {"why", r.value("stuck", "")}, {"command", game.command}});
        }
        idles.push_back(r["longestIdle"].value("seconds", 0.0));
        for (const Json& m : r.value("milestones", Json::array())) {
            // Without the test for top > 0, milestones of other kinds, whose level is 0, would
            // match in a cell where no level was reached. Stopping at the first match gives one
            // time per game, so the size of topTimes is also the number of games that got there.
            if (top > 0 && LevelOf(m) == top) {
                topTimes.push_back(m["t"].get<double>());
                break;
            }
        }
        banded = banded || r.contains("band");
        // A game played to the win that did not win is outside the band; a game stopped at a
        // time is held to it only if it won.
        judged += r.contains("withinBand") || toWin ? 1 : 0;
        // With ten reports, eight of them judged and six within, the share is 6/10 when playing to
        // the win and 6/8 when stopped at a time.
        within += r.value("withinBand", false) ? 1 : 0;
    }
    Json row = {{"settings", cell.settings},
                {"games", cell.games.size()},
                {"won", wins.size()},
                {"winSeconds", Spread(wins)}};
    row["longestIdleSeconds"] = {
        {"median", Median(idles)},
        {"max", idles.empty() ? Json() : Json(*std::max_element(idles.begin(), idles.end()))}};
    row["topLevel"] = {{"level", top > 0 ? Json(top) : Json()},
                       {"games", topTimes.size()},
                       {"medianSeconds", Median(topTimes)}};
    // When playing to the win, `judged` counts games even if there is no band, so `banded` is what
    // makes the share null instead of 0.
    row["withinBand"] = banded && judged > 0 ? Json(static_cast<double>(within) / judged) : Json();
    row["stuck"] = stuck;
    row["failed"] = failed;
    return row;
}

// A time in seconds to a tenth, a share to a thousandth; empty when null.
std::string Fixed(const Json& value, int digits) {
    // The inner braces take `digits` as the precision: 80.14 with 1 gives "80.1". Null is handled
    // first because get<double>() throws on it.
    return value.is_null() ? "" : fmt::format("{:.{}f}", value.get<double>(), digits);
}

// A value as written in JSON (a string without its quotes), quoted for CSV where it must be.
std::string Cell(const Json& value) {
    if (value.is_null()) {
        return "";
    }
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    // A comma, quote or line break would split the field, so such text is wrapped in quotes and
    // its own quotes doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\n") != text.npos) {
        std::string quoted = "\"";
        for (char c : text) {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        return quoted + "\"";
    }
    return text;
}

}  // namespace

Json BalanceSweepTable(const std::vector<SweepCell>& cells, Json about) {
    about["version"] = 1;
    for (const SweepCell& cell : cells) {
        for (const SweepGame& game : cell.games) {
            // The first band found stays, as does one already in `about`.
            if (!about.contains("band") && game.report.is_object() &&
                game.report.contains("band")) {
                about["band"] = game.report["band"];
            }
        }
    }
    about["cells"] = Json::array();
    for (const SweepCell& cell : cells) {
        about["cells"].push_back(Row(cell, about.value("until", "win") == "win"));
    }
    return about;
}

std::string BalanceSweepCsv(const Json& table) {
    // Cells may set different paths. The set holds their union in sorted order, so the header and
    // the rows below list the same columns in the same order.
    std::set<std::string> paths;
    for (const Json& row : table["cells"]) {
        for (const auto& [path, value] : row["settings"].items()) {
            paths.insert(path);
        }
    }
    std::string csv;
    for (const std::string& path : paths) {
        csv += Cell(path) + ",";
    }
    csv +=
        "games,won,winP10,winMedian,winP90,longestIdleMedian,longestIdleMax,topLevel,"
        "topLevelGames,topLevelMedian,withinBand,stuck,failed\n";
    for (const Json& row : table["cells"]) {
        for (const std::string& path : paths) {
            // A path this cell did not set becomes an empty field, which keeps the later columns
            // in place.
            csv += Cell(row["settings"].value(path, Json())) + ",";
        }
        const Json& win = row["winSeconds"];
        const Json& idle = row["longestIdleSeconds"];
        const Json& top = row["topLevel"];
        std::string stuck;
        for (const Json& s : row["stuck"]) {
            // Seeds are joined by spaces, as in "9 12", so the list stays one CSV field without
            // quoting.
            stuck += (stuck.empty() ? "" : " ") + std::to_string(s["seed"].get<std::uint64_t>());
        }
        std::string failed;
        for (const Json& f : row["failed"]) {
            failed += (failed.empty() ? "" : " ") + std::to_string(f["seed"].get<std::uint64_t>());
        }
        // The thirteen fields must stay in the order of the header above.
        csv += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{}\n", Cell(row["games"]),
                           Cell(row["won"]), Fixed(win["p10"], 1), Fixed(win["median"], 1),
                           Fixed(win["p90"], 1), Fixed(idle["median"], 1), Fixed(idle["max"], 1),
                           Cell(top["level"]), Cell(top["games"]), Fixed(top["medianSeconds"], 1),
                           Fixed(row["withinBand"], 3), stuck, failed);
    }
    return csv;
}
