/*
 * Adds the `bot` subcommand, which plays one headless game with an Autopilot as a driver and
 * reports its pace. RunBot gathers the band and the overrides first, runs the game, then builds
 * one JSON report that feeds the optional file, the chart, the summary line and the exit status. A
 * failure in setup, in the run or in writing the files returns early, so the summary is printed
 * only for a run that got through all of them.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/gemisles/CommandVoice.h"
#include "apps/gemisles/Commands.h"
#include "apps/gemisles/GameRecording.h"
#include "apps/gemisles/OptionChecks.h"
#include "apps/gemisles/SaveReport.h"
#include "apps/gemisles/SceneOverrides.h"
#include "apps/gemisles/TextFile.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/BalanceReport.h"
#include "game/autopilot/GameInvariants.h"
#include "game/autopilot/chart/BalanceChart.h"
#include "game/composition/GameTypes.h"

namespace gemisles {
namespace {

// The bot got stuck or did not win; it won, but outside the band the world is tuned for.
constexpr int NOT_WON = 3;
constexpr int OUT_OF_BAND = 4;

struct BotOptions {
    engine::HeadlessOptions run;
    std::string until = "win";
    std::optional<std::filesystem::path> report;
    bool invariants = false;
    std::vector<std::string> sets;
};

// "12:34" of a time in seconds.
std::string Clock(double seconds) {
    // Rounding to whole seconds comes before the split, so 59.6 becomes 60 and prints as 1:00, not
    // 0:60. Minutes are not folded into hours: 3725 seconds print as 62:05.
    const long s = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

std::string Summary(const nlohmann::json& report) {
    // Reading a const json never adds a key, so the ones used without a contains() test must be in
    // the report. "withinBand" and "stuck" are optional and add their part of the line only when
    // present.
    std::string line = report["result"].get<std::string>();
    if (report["winSeconds"].is_number()) {
        line += " in " + Clock(report["winSeconds"].get<double>());
    } else {
        line += " after " + Clock(report["gameSeconds"].get<double>());
    }
    line += " of game time (seed " + std::to_string(report["seed"].get<std::uint64_t>()) + ")";
    const nlohmann::json& idle = report["longestIdle"];
    line += "; longest stretch without a milestone " + Clock(idle["seconds"].get<double>()) +
            " (from " + Clock(idle["from"].get<double>()) + ")";
    if (report.contains("withinBand")) {
        const nlohmann::json& band = report["band"];
        line += report["withinBand"].get<bool>() ? "; within the band (" : "; OUTSIDE the band (";
        line += std::to_string(band["winMinutes"][0].get<int>()) + "-" +
                std::to_string(band["winMinutes"][1].get<int>()) + " min to win, at most " +
                Clock(band["longestIdleSeconds"].get<double>()) + " without a milestone)";
    }
    if (report.contains("stuck")) {
        line += "; " + report["stuck"].get<std::string>();
    }
    return line;
}

int RunBot(const BotOptions& options, std::ostream& err) {
    engine::Log::SetConsoleEnabled(false);
    Autopilot::Options bot;
    bot.seed = options.run.seed;
    // stod relies on the --until check having accepted the text; only "win" keeps the bot's
    // default goal.
    if (options.until != "win") {
        bot.untilWin = false;
        bot.seconds = std::stod(options.until);
    }
    std::optional<BalanceBand> band;
    try {
        band = BalanceBand::Beside(options.run.scene);
    } catch (const std::runtime_error& e) {
        err << e.what() << '\n';
        return 1;
    }
    std::optional<engine::scene::DataOverrides> overrides;
    if (const int problem = ReadOverrides(options.run.scene, options.sets, overrides, err)) {
        return problem;
    }
    Autopilot autopilot(bot);
    // A copy, as the options are const and the run needs more than the command line gives. It
    // holds plain pointers to `overrides`, `autopilot` and `checks`, which are locals here and so
    // outlive the run. The dereference counts on ReadOverrides having filled `overrides` whenever
    // it returns 0, even with no --set.
    engine::HeadlessOptions run = options.run;
    run.overrides = &*overrides;
    // The command has no option for a number of frames, so the limit is set to the maximum instead
    // of cutting the game short.
    run.frames = engine::HeadlessOptions::MAX_FRAMES;
    run.recording = GameRecording();
    run.drivers.push_back(&autopilot);
    GameInvariants checks(&std::cerr);
    if (options.invariants) {
        // The checks join after the autopilot in the list of drivers, and only on request;
        // otherwise the object stays idle.
        run.drivers.push_back(&checks);
    }
    const int status = engine::HeadlessRunner(GameRegistry()).Run(run, std::cout, err);
    // A failed run leaves here, before any report is built or file written.
    if (status != 0) {
        return status;
    }
    nlohmann::json report =
        BalanceReport(autopilot, options.run.scene.filename().string(), options.run.seed, band);
    const bool won = autopilot.outcome() == Autopilot::Outcome::Won;
    // The band is the pace of a win: a run that stopped short of one is not held to it.
    if (!won) {
        // Both Summary and the exit status below look for this key, so removing it drops the band
        // from each. Erasing a key that is not there does nothing.
        report.erase("withinBand");
    }
    if (options.report) {
        std::filesystem::path chart = *options.report;
        chart.replace_extension(".svg");
        // The report goes first, and if it cannot be written the chart is not tried.
        if (!WriteText(*options.report, report.dump(1) + "\n", err) ||
            !WriteText(chart, BalanceChartSvg(report), err)) {
            return 1;
        }
        std::cout << Voice("bot") << "wrote " << options.report->string() << " and "
                  << chart.string() << '\n';
    }
    std::cout << Voice("bot") << Summary(report) << '\n';
    // A stuck game counts as not won in either mode. A game given --until 600 that is merely
    // unfinished after 600 seconds falls through and exits with 0.
    if (autopilot.outcome() == Autopilot::Outcome::Stuck || (bot.untilWin && !won)) {
        return NOT_WON;
    }
    // Reached with a win, or with a timed run that ended without one. Only a win whose report says
    // false for the band gives OUT_OF_BAND; a win with no band to compare gives 0.
    return won && report.contains("withinBand") && !report["withinBand"].get<bool>() ? OUT_OF_BAND
                                                                                     : 0;
}

}  // namespace

void AddBotCommand(CLI::App& app, int& status) {
    // Shared with the callback, which runs after this function has returned. The scene is set
    // before the parse, so it stands when --scene is not given.
    auto options = std::make_shared<BotOptions>();
    options->run.scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    CLI::App* bot = app.add_subcommand(
        "bot",
        "Play the game headless as an autopilot, from the saved progress, and report its pace");
    AddDataDirOption(*bot);
    bot->add_option("--scene", options->run.scene, "Scene file (default: the main scene)")
        ->type_name("FILE")
        ->check(ExistingFileOf("a scene file"));
    bot->add_option("--seed", options->run.seed, "Seed of the random source (default 1)")
        ->type_name("N")
        ->check(SeedValidator());
    bot->add_option("--until", options->until,
                    "Play until the win panel (win, the default) or for SECONDS of game time, "
                    "playing on past the win")
        ->type_name("win|SECONDS")
        ->check(UntilValidator());
    bot->add_option("--report", options->report,
                    "Write the balance report as JSON to FILE and its chart as SVG beside it, the "
                    "extension changed (--report r.json writes r.json and r.svg)")
        ->type_name("FILE");
    CLI::Option* record = bot->add_option("--record", options->run.record,
                                          "Record the run for gemisles replay to FILE")
                              ->type_name("FILE");
    bot->add_option("--trace", options->run.trace,
                    "Write the trace as JSON Lines to FILE, or - for stdout")
        ->type_name("FILE|-");
    // A recording holds the inputs, not the values set: its replay would load the files' values.
    AddSetOption(*bot, options->sets, false)->excludes(record);
    bot->add_flag("--invariants", options->invariants,
                  "Check the game's books after every frame; the first broken one fails the run");
    bot->callback([options, &status] {
        VoicedLines err(std::cerr, "bot");
        // RunBot's status passes through ReportSaves, whose result becomes the exit status of the
        // process.
        status = ReportSaves(RunBot(*options, err), err);
    });
}

}  // namespace gemisles
