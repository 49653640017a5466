#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/DataOverrides.h"

// Plays a balance sweep: a bot game from a fresh start for every seed and every combination of
// settings, as child processes of this binary side by side, then writes the table and its chart.
namespace gemisles {

struct SweepPlan {
    std::filesystem::path scene;
    // As `bot --until` takes it.
    std::string until = "win";
    std::uint64_t firstSeed = 1;
    std::uint64_t lastSeed = 64;
    // Each combination of values the games are played with; one with none plays the scene as
    // it is.
    std::vector<std::vector<engine::scene::DataOverride>> combinations;
    // Games played at once, at least 1.
    int jobs = 1;
    // Where the table goes: sweep.json, sweep.csv, sweep.svg, and games/ with each game's
    // balance report and chart.
    std::filesystem::path out;
};

// Exit status of an interrupted sweep (SIGINT or SIGTERM), as a shell reports a process that
// Ctrl-C ended.
constexpr int SWEEP_INTERRUPTED = 130;

// Plays the sweep, writing its progress to `progress` (a line rewritten in place when
// `terminal`, otherwise a line per finished game) and problems to `err`. SIGINT and SIGTERM stop
// it: the games running are stopped and the table holds the ones that finished. Returns 0 when
// every game was played, 1 when one ended in an error (the table names it) or the table could
// not be written, SWEEP_INTERRUPTED when it was stopped.
int RunSweep(const SweepPlan& plan, std::ostream& progress, bool terminal, std::ostream& err);

}  // namespace gemisles
