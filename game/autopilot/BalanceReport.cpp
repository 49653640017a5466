#include "game/autopilot/BalanceReport.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/RegularFile.h"
#include "engine/scene/ParseJson.h"
#include "engine/scene/ReadContext.h"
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

// A band is a line of JSON: a bigger file is refused rather than parsed.
constexpr std::size_t BAND_FILE_LIMIT = std::size_t{64} << 10;
// The longest band a run can be held to: a day of game time.
constexpr double MAX_BAND_MINUTES = 24.0 * 60.0;
constexpr double MAX_BAND_SECONDS = MAX_BAND_MINUTES * 60.0;

// A number of `unit` from 0 to `most` at `path`, else an error naming the file and the path.
double Bounded(const nlohmann::json& v, double most, const std::string& where,
               const std::string& path, const char* unit) {
    if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= most)) {
        throw std::runtime_error(where + path + ": expected " + unit + " from 0 to " +
                                 std::to_string(static_cast<int>(most)) + ", got " +
                                 engine::scene::DescribeJson(v));
    }
    return v.get<double>();
}

}  // namespace

std::filesystem::path BalanceBand::FileBeside(const std::filesystem::path& scene) {
    std::filesystem::path file = scene;
    file.replace_extension(".balance");
    return file;
}

std::optional<BalanceBand> BalanceBand::Beside(const std::filesystem::path& scene) {
    const std::filesystem::path file = FileBeside(scene);
    std::string text;
    try {
        text = engine::ReadRegularFile(file, BAND_FILE_LIMIT, "band file");
    } catch (const engine::FileReadError& e) {
        if (e.code() == std::errc::no_such_file_or_directory) {
            return std::nullopt;
        }
        throw;
    }
    // Read as scene files are: a syntax error, 1e999, a repeated key or deep nesting is refused
    // with the file and the path.
    const nlohmann::json json = engine::scene::ParseJson(text, file.string());
    const std::string where = file.string() + ": ";
    if (!json.is_object()) {
        throw std::runtime_error(where + "$: expected an object");
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "winMinutes" && key != "longestIdleSeconds") {
            throw std::runtime_error(where + "$." + engine::scene::Shortened(key) +
                                     ": unknown member (a band has winMinutes and "
                                     "longestIdleSeconds)");
        }
    }
    BalanceBand band;
    const auto win = json.find("winMinutes");
    if (win == json.end() || !win->is_array() || win->size() != 2) {
        throw std::runtime_error(where +
                                 "$.winMinutes: expected [fewest, most] minutes, 0 or more");
    }
    for (std::size_t i = 0; i < 2; ++i) {
        band.winMinutes[i] = Bounded((*win)[i], MAX_BAND_MINUTES, where,
                                     "$.winMinutes[" + std::to_string(i) + "]", "minutes");
    }
    if (band.winMinutes[0] > band.winMinutes[1]) {
        throw std::runtime_error(where +
                                 "$.winMinutes: expected [fewest, most] minutes, 0 or more");
    }
    const auto idle = json.find("longestIdleSeconds");
    band.longestIdleSeconds = Bounded(idle != json.end() ? *idle : nlohmann::json(),
                                      MAX_BAND_SECONDS, where, "$.longestIdleSeconds", "seconds");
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
    report["winSeconds"] = bot.wonAtStart() ? nlohmann::json(0.0) : nlohmann::json();
    for (const BalanceLog::Milestone& m : bot.balance().milestones()) {
        if (m.kind == "win") {
            report["winSeconds"] = m.t;
        }
    }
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
        report["withinBand"] = win.is_number() && win.get<double>() >= band->winMinutes[0] * 60.0 &&
                               win.get<double>() <= band->winMinutes[1] * 60.0 &&
                               idle <= band->longestIdleSeconds;
    }
    return report;
}
