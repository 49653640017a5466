#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "apps/gemisles/Commands.h"
#include "apps/gemisles/GameRecording.h"
#include "apps/gemisles/SaveReport.h"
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
};

// "12:34" of a time in seconds.
std::string Clock(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::cerr << "bot: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

std::string Summary(const nlohmann::json& report) {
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

int RunBot(const BotOptions& options) {
    Autopilot::Options bot;
    bot.seed = options.run.seed;
    if (options.until != "win") {
        bot.untilWin = false;
        bot.seconds = std::stod(options.until);
    }
    std::optional<BalanceBand> band;
    try {
        band = BalanceBand::Beside(options.run.scene);
    } catch (const std::runtime_error& e) {
        std::cerr << "bot: " << e.what() << '\n';
        return 1;
    }
    Autopilot autopilot(bot);
    engine::HeadlessOptions run = options.run;
    run.frames = engine::HeadlessOptions::MAX_FRAMES;
    run.recording = GameRecording();
    run.drivers.push_back(&autopilot);
    GameInvariants checks(&std::cerr);
    if (options.invariants) {
        run.drivers.push_back(&checks);
    }
    engine::Log::SetConsoleEnabled(false);
    const int status = engine::HeadlessRunner(GameRegistry()).Run(run, std::cout, std::cerr);
    if (status != 0) {
        return status;
    }
    const nlohmann::json report =
        BalanceReport(autopilot, options.run.scene.filename().string(), options.run.seed, band);
    if (options.report) {
        std::filesystem::path chart = *options.report;
        chart.replace_extension(".svg");
        if (!WriteText(*options.report, report.dump(1) + "\n") ||
            !WriteText(chart, BalanceChartSvg(report))) {
            return 1;
        }
        std::cout << "bot: wrote " << options.report->string() << " and " << chart.string() << '\n';
    }
    std::cout << Summary(report) << '\n';
    const bool won = autopilot.outcome() == Autopilot::Outcome::Won;
    if (autopilot.outcome() == Autopilot::Outcome::Stuck || (bot.untilWin && !won)) {
        return NOT_WON;
    }
    return won && report.contains("withinBand") && !report["withinBand"].get<bool>() ? OUT_OF_BAND
                                                                                     : 0;
}

}  // namespace

void AddBotCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<BotOptions>();
    options->run.scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    CLI::App* bot = app.add_subcommand(
        "bot",
        "Play the game headless as an autopilot, from the saved progress, and report its pace");
    AddDataDirOption(*bot);
    bot->add_option("--scene", options->run.scene, "Scene file (default: the main scene)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    bot->add_option("--seed", options->run.seed, "Seed of the random source (default 1)")
        ->type_name("N")
        ->check(SeedValidator());
    bot->add_option("--until", options->until,
                    "Play until the win panel (win, the default) or for SECONDS of game time, "
                    "playing on past the win")
        ->type_name("win|SECONDS")
        ->check([](const std::string& text) {
            if (text == "win") {
                return std::string();
            }
            try {
                std::size_t used = 0;
                const double seconds = std::stod(text, &used);
                if (used == text.size() && seconds > 0.0 && std::isfinite(seconds) &&
                    seconds <= engine::HeadlessOptions::MAX_FRAMES / 60.0) {
                    return std::string();
                }
            } catch (const std::exception&) {
            }
            return std::string("expected win or a number of game seconds above 0");
        });
    bot->add_option(
           "--report", options->report,
           "Write the balance report as JSON to FILE and its chart as SVG beside it (FILE.svg)")
        ->type_name("FILE");
    bot->add_option("--record", options->run.record, "Record the run for gemisles replay to FILE")
        ->type_name("FILE");
    bot->add_option("--trace", options->run.trace,
                    "Write the trace as JSON Lines to FILE, or - for stdout")
        ->type_name("FILE|-");
    bot->add_flag("--invariants", options->invariants,
                  "Check the game's books after every frame; the first broken one fails the run");
    bot->callback([options, &status] { status = ReportSaves("bot", RunBot(*options), std::cerr); });
}

}  // namespace gemisles
