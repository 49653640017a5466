/*
 * Turns a run into a JSON report and judges its pace against limits stored next to the scene.
 * BalanceBand::Beside reads and checks those limits, and BalanceReport joins the bot's outcome
 * with the log's figures and adds a verdict when there is a band and the run began fresh.
 */
#include "game/autopilot/BalanceReport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/autopilot/Autopilot.h"

namespace {

const char* OutcomeName(Autopilot::Outcome outcome) {
    switch (outcome) {
        case Autopilot::Outcome::Won:
            return "won";
        case Autopilot::Outcome::TimeUp:
            return "time up";
        case Autopilot::Outcome::Stuck:
            return "stuck";
        case Autopilot::Outcome::Playing:
            break;
    }
    return "playing";
}

// Zero passes too. A number written as a string does not.
bool Positive(const nlohmann::json& v) {
    return v.is_number() && v.get<double>() >= 0.0;
}

}  // namespace

// Swaps the last extension: island.scene gives island.balance in the same folder.
std::filesystem::path BalanceBand::FileBeside(const std::filesystem::path& scene) {
    std::filesystem::path file = scene;
    file.replace_extension(".balance");
    return file;
}

// A file that cannot be opened means there is no band and is no error. One that opens but is
// malformed throws, with its path in front of the message.
std::optional<BalanceBand> BalanceBand::Beside(const std::filesystem::path& scene) {
    const std::filesystem::path file = FileBeside(scene);
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    const std::string where = file.string() + ": ";
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(where + e.what());
    }
    if (!json.is_object()) {
        throw std::runtime_error(where + "$: expected an object");
    }
    BalanceBand band;
    // On an object that is not const, operator[] adds a missing key as null, so an absent entry
    // fails the array test and gets the same message as a wrong one.
    const nlohmann::json& win = json["winMinutes"];
    if (!win.is_array() || win.size() != 2 || !Positive(win[0]) || !Positive(win[1]) ||
        win[0].get<double>() > win[1].get<double>()) {
        throw std::runtime_error(where +
                                 "$.winMinutes: expected [fewest, most] minutes, 0 or more");
    }
    band.winMinutes[0] = win[0].get<double>();
    band.winMinutes[1] = win[1].get<double>();
    if (!Positive(json["longestIdleSeconds"])) {
        throw std::runtime_error(where + "$.longestIdleSeconds: expected seconds, 0 or more");
    }
    band.longestIdleSeconds = json["longestIdleSeconds"].get<double>();
    return band;
}

nlohmann::json BalanceReport(const Autopilot& bot, const std::string& scene, std::uint64_t seed,
                             const std::optional<BalanceBand>& band) {
    const double end = bot.gameSeconds();
    nlohmann::json report = {{"version", 1}, {"scene", scene}, {"seed", seed}};
    report["result"] = bot.wonAtStart() ? "won at start" : OutcomeName(bot.outcome());
    if (bot.outcome() == Autopilot::Outcome::Stuck) {
        report["stuck"] = bot.stuckReason();
    }
    report["gameSeconds"] = end;
    // Stays null unless the run was won, which keeps "no win" apart from a win at 0 seconds.
    report["winSeconds"] = bot.wonAtStart() ? nlohmann::json(0.0) : nlohmann::json();
    for (const BalanceLog::Milestone& m : bot.balance().milestones()) {
        if (m.kind == "win") {
            report["winSeconds"] = m.t;
        }
    }
    // Merges the log's keys into the top level. This has to come before the verdict, which reads
    // longestIdle from the report.
    report.update(bot.balance().Report(end));
    report["freshStart"] = bot.balance().freshStart();
    if (band) {
        report["band"] = {{"winMinutes", {band->winMinutes[0], band->winMinutes[1]}},
                          {"longestIdleSeconds", band->longestIdleSeconds}};
    }
    // The band is the pace of a whole game: a run that starts from saved progress is not held
    // to it.
    if (band && bot.balance().freshStart()) {
        const nlohmann::json& win = report["winSeconds"];
        const double idle = report["longestIdle"]["seconds"].get<double>();
        // Minutes become seconds here: a band of 20 to 40 accepts a win from 1200 to 2400 s. A
        // null win fails is_number first, so get is not called on it. Without a band or a fresh
        // start the key is absent, which means not judged rather than failed.
        report["withinBand"] = win.is_number() && win.get<double>() >= band->winMinutes[0] * 60.0 &&
                               win.get<double>() <= band->winMinutes[1] * 60.0 &&
                               idle <= band->longestIdleSeconds;
    }
    return report;
}
