#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The table of a balance sweep: many bot games from a fresh start, a group of seeds per
// combination of settings, summed up per combination.

// One game of a sweep: its seed, the balance report its run wrote (null when it wrote none), the
// error it ended with when it wrote none, and the command line that plays it again.
struct SweepGame {
    std::uint64_t seed = 0;
    nlohmann::json report;
    std::string failure;
    std::string command;
};

// The games of one combination of settings, each a JSON path of the scene or project and the
// value it was given.
struct SweepCell {
    nlohmann::json settings = nlohmann::json::object();
    std::vector<SweepGame> games;
};

// The table (version 1): `about` (scene, seeds, games planned, whether the sweep was
// interrupted) with the band of the first report that has one and a row per cell:
//   {"settings": {...}, "games": 64, "won": 64,
//    "winSeconds": {"p10": 640.2, "median": 731.0, "p90": 802.5},
//    "longestIdleSeconds": {"median": 80.1, "max": 131.4},
//    "topLevel": {"level": 6, "games": 64, "medianSeconds": 650.3},
//    "withinBand": 0.98, "stuck": [{"seed": 9, "why": ..., "command": ...}], "failed": [...]}
// Times are seconds of game time. Percentiles interpolate linearly between the nearest ranks
// of the games they cover: the win's over the games won, the idle stretch's over every game
// with a report; each is null when no game counts. The top level is the highest any game of the
// cell reached, with how many reached it and the median time they did. `withinBand` is the
// share of the games held to the band that kept to it: when the games were played to the win
// (`about.until` is "win" or absent) every game with a report, one not won outside it; when they
// were stopped at a time, only those that won. Null without a band or a game held to it.
nlohmann::json BalanceSweepTable(const std::vector<SweepCell>& cells, nlohmann::json about);

// The rows of the table as CSV: one column per setting's path, then the figures; a header line.
std::string BalanceSweepCsv(const nlohmann::json& table);
