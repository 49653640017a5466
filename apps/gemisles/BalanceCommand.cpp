/*
 * Adds the `balance` subcommand, which turns its options into a SweepPlan and hands it to
 * RunSweep. Parsing fills one shared BalanceOptions; the callback then reads the seeds, multiplies
 * the --set values out into combinations and checks each against the scene before the sweep
 * starts. Malformed seeds are refused while the options are parsed, but a path named twice or too
 * many combinations only once the callback runs.
 */
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "apps/gemisles/CommandVoice.h"
#include "apps/gemisles/Commands.h"
#include "apps/gemisles/OptionChecks.h"
#include "apps/gemisles/SceneOverrides.h"
#include "apps/gemisles/SweepRunner.h"
#include "engine/core/Log.h"

namespace gemisles {
namespace {

// A sweep plays at most this many seeds, and this many combinations of settings.
constexpr std::uint64_t MAX_SEEDS = 10000;
constexpr std::size_t MAX_COMBINATIONS = 10000;
constexpr int MAX_JOBS = 1024;

struct BalanceOptions {
    std::filesystem::path scene;
    std::string seeds = "1-64";
    std::vector<std::string> sets;
    std::optional<int> jobs;
    std::filesystem::path out = "balance";
    std::string until = "win";
};

bool ReadSeed(std::string_view text, std::uint64_t& seed) {
    // For an unsigned number from_chars takes no sign or leading space, and it reports a value too
    // large for 64 bits. It stops quietly at the first character that is no digit, so `end` is
    // compared too: "12x" reads as 12 but is refused for the x left over.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "FIRST-LAST" or a single seed; an empty string when `text` is one, else what is wrong.
std::string ReadSeeds(const std::string& text, std::uint64_t& first, std::uint64_t& last) {
    const auto dash = text.find('-');
    const std::string_view whole(text);
    // Without a dash both reads take the whole text, so "7" gives 7 to 7. Otherwise the first dash
    // splits it: "1-64" gives 1 and 64, while "1-2-3" fails on "2-3" and "-5" on the empty part
    // before the dash.
    if (!ReadSeed(whole.substr(0, dash), first) ||
        !ReadSeed(dash == text.npos ? whole : whole.substr(dash + 1), last)) {
        return "needs seeds FIRST-LAST or one seed N (whole numbers from 0 to 2^64 - 1), not '" +
               text + "'";
    }
    if (first > last) {
        return "needs seeds FIRST-LAST with FIRST not above LAST, not '" + text + "'";
    }
    // The difference is one less than the number of seeds: 1-10000 gives 9999 and passes, 0-10000
    // gives 10000 and is refused. Counting with + 1 would wrap to 0 for the full 64-bit range, and
    // the test above keeps the subtraction from wrapping.
    if (last - first >= MAX_SEEDS) {
        return "needs at most " + std::to_string(MAX_SEEDS) + " seeds, not '" + text + "'";
    }
    return "";
}

// Every combination of the values of each --set, the first --set varying slowest.
std::vector<std::vector<engine::scene::DataOverride>> Combinations(
    const std::vector<std::string>& sets) {
    // Starting from one empty combination makes a sweep without --set play the scene's own values;
    // starting from none would leave nothing to multiply.
    std::vector<std::vector<engine::scene::DataOverride>> combinations(1);
    std::set<std::string> paths;
    for (const std::string& set : sets) {
        const auto choices = engine::scene::DataOverride::ParseChoices(set);
        // Thrown while CLI11 runs the callback, so it leaves through the parse, as a failed option
        // check does.
        if (!paths.insert(choices.front().path).second) {
            throw CLI::ValidationError(
                "--set", "names " + choices.front().path + " twice; give its values in one --set");
        }
        std::vector<std::vector<engine::scene::DataOverride>> next;
        // Two values and then three make 2 x 3 = 6 combinations: a1 b1, a1 b2, a1 b3, a2 b1 and so
        // on, each holding its overrides in the order of the options.
        for (const auto& combination : combinations) {
            for (const auto& choice : choices) {
                next.push_back(combination);
                next.back().push_back(choice);
            }
        }
        if (next.size() > MAX_COMBINATIONS) {
            throw CLI::ValidationError(
                "--set",
                "makes more than " + std::to_string(MAX_COMBINATIONS) + " combinations of values");
        }
        combinations = std::move(next);
    }
    return combinations;
}

int RunBalance(const BalanceOptions& options, std::ostream& err) {
    engine::Log::SetConsoleEnabled(false);
    SweepPlan plan;
    plan.scene = std::filesystem::absolute(options.scene);
    plan.until = options.until;
    // The returned problem can be ignored: the check on --seeds has already passed this text, and
    // the default "1-64" is well formed.
    ReadSeeds(options.seeds, plan.firstSeed, plan.lastSeed);
    plan.combinations = Combinations(options.sets);
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 job; 2000 cores
    // would be cut to 1024.
    plan.jobs = options.jobs.value_or(
        static_cast<int>(std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                                         static_cast<unsigned>(MAX_JOBS)))));
    plan.out = options.out;
    // Every combination loads before any game starts: a wrong path or value stops the sweep.
    for (const auto& combination : plan.combinations) {
        if (const int status = CheckOverrides(plan.scene, combination, err)) {
            return status;
        }
    }
    return RunSweep(plan, std::cerr, ::isatty(STDERR_FILENO) != 0, err);
}

}  // namespace

void AddBalanceCommand(CLI::App& app, int& status) {
    // The callback shares ownership because it runs after this function has returned, and the
    // options write into these fields. `status` is held by reference, so it must outlive the
    // parse.
    auto options = std::make_shared<BalanceOptions>();
    options->scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    CLI::App* balance = app.add_subcommand(
        "balance",
        "Play the bot from a fresh start on many seeds and settings at once, in parallel, and "
        "write a table (JSON, CSV) and a chart (SVG) of the pace per combination of settings");
    balance->footer(
        "Each combination of the --set values is played on every seed, each game a `gemisles "
        "bot` of its own. DIR gets sweep.json, sweep.csv, sweep.svg and games/ with every "
        "game's balance report; a stuck game is listed with the command that replays it. Ctrl-C "
        "stops the games and writes what finished. Exit status: 0 when every game was played, 1 "
        "for a game that ended in an error or a table not written, 2 for a bad command line, "
        "scene path or value, 130 when interrupted.");
    balance->add_option("--scene", options->scene, "Scene file (default: the main scene)")
        ->type_name("FILE")
        ->check(ExistingFileOf("a scene file"));
    balance
        ->add_option("--seeds", options->seeds,
                     "Seeds to play, FIRST-LAST or one seed (default 1-64)")
        ->type_name("FIRST-LAST")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::uint64_t first = 0;
                std::uint64_t last = 0;
                return ReadSeeds(text, first, last);
            },
            "seeds FIRST-LAST or one seed N"));
    AddSetOption(*balance, options->sets, true);
    balance
        ->add_option("--jobs", options->jobs,
                     "Games played at once (default: one per core, " +
                         std::to_string(std::thread::hardware_concurrency()) + " here)")
        ->type_name("N")
        ->check(WholeNumber(1, MAX_JOBS));
    balance->add_option("--out", options->out, "Folder of the table and chart (default balance)")
        ->type_name("DIR");
    balance
        ->add_option("--until", options->until,
                     "Play each game until the win panel (win, the default) or for SECONDS of "
                     "game time")
        ->type_name("win|SECONDS")
        ->check(UntilValidator());
    balance->callback([options, &status] {
        VoicedLines err(std::cerr, "balance");
        status = RunBalance(*options, err);
    });
}

}  // namespace gemisles
