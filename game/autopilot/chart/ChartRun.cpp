/*
 * Turns a report of uncertain shape into plain values the chart can use without checking again.
 * Field finds a key, Number adds the type and range checks, and Seconds and Count replace absence
 * with zero; Read uses the optional form where absence has to stay visible. LastSecond works on
 * the filled struct to find how far the time axis must reach.
 */
#include "game/autopilot/chart/ChartRun.h"

#include <algorithm>
#include <cmath>

namespace {

// A year is 31536000 seconds, which fits a 32-bit long, so whole seconds can be cast to long
// without overflow.
constexpr double MAX_SECONDS = 365.0 * 24.0 * 3600.0;
constexpr double MAX_COUNT = 1e12;

// The pointer refers into the given object and lasts no longer than it does. A key holding JSON
// null counts as found, and the callers' type checks turn it away.
const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A negative number becomes 0 rather than absent: -5 reads as 0, while "5" in quotes is absent.
// The finite check must come before the clamp, which would turn infinity into the limit.
std::optional<double> Number(const nlohmann::json& object, const char* key, double limit) {
    const nlohmann::json* v = Field(object, key);
    if (v == nullptr || !v->is_number()) {
        return std::nullopt;
    }
    const double d = v->get<double>();
    if (!std::isfinite(d)) {
        return std::nullopt;
    }
    return std::clamp(d, 0.0, limit);
}

double Seconds(const nlohmann::json& object, const char* key) {
    return Number(object, key, MAX_SECONDS).value_or(0.0);
}

double Count(const nlohmann::json& object, const char* key) {
    return Number(object, key, MAX_COUNT).value_or(0.0);
}

std::string Text(const nlohmann::json& object, const char* key) {
    const nlohmann::json* v = Field(object, key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

// Returns a reference, so the fallback is static: a local array would be gone before the caller's
// loop ran.
const nlohmann::json& Array(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* v = Field(object, key);
    return v != nullptr && v->is_array() ? *v : empty;
}

}  // namespace

ChartRun ChartRun::Read(const nlohmann::json& report) {
    ChartRun run;
    run.scene = Text(report, "scene");
    // Integer seeds are kept as their digits, which avoids rounding large ones through a double. A
    // fractional seed is ignored.
    if (const nlohmann::json* seed = Field(report, "seed");
        seed != nullptr && (seed->is_number_integer() || seed->is_string())) {
        run.seed = seed->is_string() ? seed->get<std::string>() : seed->dump();
    }
    run.result = Text(report, "result");
    run.stuck = Text(report, "stuck");
    run.gameSeconds = Seconds(report, "gameSeconds");
    run.winSeconds = Number(report, "winSeconds", MAX_SECONDS);
    // An entry that is not an object is kept as a sample of zeros at time 0.
    for (const nlohmann::json& s : Array(report, "samples")) {
        run.samples.push_back(
            {Seconds(s, "t"), Count(s, "coins"), Count(s, "carried"), Count(s, "level")});
    }
    // Stable, so samples with equal times keep the report's order and the later one sets the level
    // that follows.
    std::stable_sort(run.samples.begin(), run.samples.end(),
                     [](const Sample& a, const Sample& b) { return a.t < b.t; });
    for (const nlohmann::json& m : Array(report, "milestones")) {
        run.milestones.push_back({Seconds(m, "t"), Text(m, "kind"), Text(m, "what")});
    }
    if (const nlohmann::json* idle = Field(report, "longestIdle"); idle != nullptr) {
        const std::optional<double> from = Number(*idle, "from", MAX_SECONDS);
        const std::optional<double> to = Number(*idle, "to", MAX_SECONDS);
        // An idle stretch needs a positive length, while the win window below may open and close
        // at the same moment.
        if (from && to && *to > *from) {
            run.longestIdle = Span{*from, *to};
        }
    }
    if (const nlohmann::json* band = Field(report, "band"); band != nullptr) {
        const nlohmann::json* win = Field(*band, "winMinutes");
        if (win != nullptr && win->is_array() && win->size() == 2 && (*win)[0].is_number() &&
            (*win)[1].is_number()) {
            // Checked by hand rather than through Number, so that a negative or reversed window is
            // dropped instead of clamped. [10, 20] becomes 600 to 1200 seconds.
            const double from = (*win)[0].get<double>() * 60.0;
            const double to = (*win)[1].get<double>() * 60.0;
            if (std::isfinite(from) && std::isfinite(to) && from >= 0.0 && to >= from) {
                run.winWindow = Span{std::min(from, MAX_SECONDS), std::min(to, MAX_SECONDS)};
            }
        }
        run.idleAllowed = Number(*band, "longestIdleSeconds", MAX_SECONDS);
    }
    if (const nlohmann::json* within = Field(report, "withinBand");
        within != nullptr && within->is_boolean()) {
        run.withinBand = within->get<bool>();
    }
    return run;
}

double ChartRun::LastSecond() const {
    double last = std::max(gameSeconds, winSeconds.value_or(0.0));
    for (const Sample& s : samples) {
        last = std::max(last, s.t);
    }
    for (const Milestone& m : milestones) {
        last = std::max(last, m.t);
    }
    if (longestIdle) {
        last = std::max(last, longestIdle->to);
    }
    // The window's opening and a little of the window count, so that a win before it shows how
    // early it came; its close does not, or a quick run would be squeezed into a corner.
    if (winWindow) {
        // A window of 600 to 1200 seconds counts as 660, and one of 600 to 630 as 630. The result
        // is never before the opening, so the opening stays on the axis.
        last = std::max(last, std::min(winWindow->from * 1.1, winWindow->to));
    }
    return last;
}
