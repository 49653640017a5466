/*
 * Turns a JSON table of sweep results into the text of one SVG picture, appended piece by piece to
 * a single string. The entry function hands the table to a chart object whose constructor settles
 * the time axis and the picture height first, because positions along the axis and the bottom edge
 * depend on them. Drawing then runs from background to title, grid and rows, so later shapes cover
 * earlier ones. Small helpers turn missing or mistyped values into defaults, and times in seconds
 * are mapped onto an axis in minutes.
 */
#include "game/autopilot/chart/SweepChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "game/autopilot/chart/ChartScale.h"
#include "game/autopilot/chart/SvgText.h"

namespace {

using Json = nlohmann::json;

// Layout in pixels, y growing downwards. The time axis runs from PLOT_LEFT to PLOT_RIGHT, 760
// wide, and AXIS is the strip below the last row that holds the tick labels and the caption.
constexpr double WIDTH = 1200.0;
constexpr double TOP = 108.0;  // the first row, below the title and the legend
constexpr double ROW = 52.0;
constexpr double AXIS = 40.0;
constexpr double LABEL_LEFT = 24.0;
constexpr double PLOT_LEFT = 400.0;
constexpr double PLOT_RIGHT = 1160.0;
constexpr double BAR = 14.0;
constexpr std::size_t LABEL_CHARS = 54;

constexpr const char* INK = "#2d2a26";
constexpr const char* MUTED = "#6b665e";
constexpr const char* GRID = "#ebe6de";
constexpr const char* BAR_FILL = "#e3a008";
constexpr const char* WINDOW = "#5fbf72";
constexpr const char* STUCK = "#b8443a";
constexpr const char* LEVEL = "#8b63c9";

// A number of the table, or `otherwise` when it is missing or not a number.
double Number(const Json& value, double otherwise) {
    // A NaN or an infinity counts as missing too, since it would otherwise pass through the
    // scaling into the coordinates.
    return value.is_number() && std::isfinite(value.get<double>()) ? value.get<double>()
                                                                   : otherwise;
}

// Rounds to whole seconds before splitting, so the seconds part cannot read 60: 119.7 becomes 120
// and prints 2:00. Minutes are not folded into hours: 3725 prints 62:05.
std::string Clock(double seconds) {
    const long total = std::lround(std::max(seconds, 0.0));
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

// The last step of a path: the field's name.
std::string FieldOf(const std::string& path) {
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole path comes back.
    return path.substr(path.rfind('.') + 1);
}

// "XPGain=4  jspReq=220" (the full paths are in the legend), or "as in the scene".
std::string SettingsText(const Json& settings) {
    std::string text;
    if (settings.is_object()) {
        for (const auto& [path, value] : settings.items()) {
            // dump() would put quotes around a string, so strings are taken raw and other values
            // are written as JSON.
            text += (text.empty() ? "" : "  ") + FieldOf(path) + "=" +
                    (value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    return text.empty() ? "as in the scene" : text;
}

// Keeps a reference to the table, which must outlive it, and a copy of the cells. Draw moves the
// finished text out, so one object serves for one picture.
class Chart {
public:
    explicit Chart(const Json& table) : table_(table) {
        if (table.contains("cells") && table["cells"].is_array()) {
            cells_ = table["cells"];
        }
        // In minutes. Starting at 1 gives a table without wins an axis of 0 to 1 in steps of 0.2.
        double most = 1.0;
        for (const Json& cell : cells_) {
            most = std::max(most, Number(Win(cell, "p90"), 0.0) / 60.0);
        }
        // The window's upper end counts as well, so the band fits on the axis even when the wins
        // all came earlier.
        if (const Json* window = Window()) {
            most = std::max(most, Number((*window)[1], 0.0));
        }
        // The cap of one day keeps a single huge time from squeezing the other rows flat; X holds
        // later times at the right edge. A largest value of 45 minutes gives 45 / 8 = 5.6, rounded
        // up to a step of 10 and a top of 50.
        time_ = ChartScale::Nice(std::min(most, 24.0 * 60.0), 8, false);
        // With no cells the picture keeps the height of one row: 108 + 52 + 40 = 200.
        height_ = TOP + ROW * static_cast<double>(std::max<std::size_t>(cells_.size(), 1)) + AXIS;
    }

    std::string Draw() {
        Add(R"(<?xml version="1.0" encoding="UTF-8"?>)"
            "\n"
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="DejaVu Sans, Verdana, sans-serif">)"
            "\n",
            WIDTH, height_);
        Add(R"(<rect width="{}" height="{}" fill="#fbf8f3"/>)"
            "\n",
            WIDTH, height_);
        Title();
        // SVG paints in document order, so the window and the grid lines must be written before
        // the rows to lie behind the bars.
        Grid();
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            Row(cells_[i], TOP + ROW * static_cast<double>(i));
        }
        Add("</svg>\n");
        return std::move(svg_);
    }

private:
    // Nothing is escaped here: text that comes from the table has to pass through SvgEscape before
    // it is handed in.
    template <class... A>
    void Add(fmt::format_string<A...> format, A&&... args) {
        fmt::format_to(std::back_inserter(svg_), format, std::forward<A>(args)...);
    }

    // The result refers into the cell or to one shared null, so callers can ask is_number() at
    // once. find() on a cell that is no object gives end(), which leads to the null as well.
    static const Json& Win(const Json& cell, const char* which) {
        static const Json none;
        const auto win = cell.find("winSeconds");
        return win != cell.end() && win->is_object() && win->contains(which) ? (*win)[which] : none;
    }

    // Points into the table, or is null unless winMinutes has exactly two entries. The entries
    // themselves are not checked; callers read them through Number, which turns a mistyped one
    // into 0.
    const Json* Window() const {
        const auto band = table_.find("band");
        if (band == table_.end() || !band->is_object() || !band->contains("winMinutes") ||
            !(*band)["winMinutes"].is_array() || (*band)["winMinutes"].size() != 2) {
            return nullptr;
        }
        return &(*band)["winMinutes"];
    }

    // With a top of 50 minutes, 1500 seconds are 25 minutes and land at 400 + 0.5 * 760 = 780.
    // Clamping keeps times outside the axis on its ends.
    double X(double seconds) const {
        const double minutes = std::clamp(seconds / 60.0, 0.0, time_.top);
        return PLOT_LEFT + minutes / time_.top * (PLOT_RIGHT - PLOT_LEFT);
    }

    void Title() {
        std::string title = "Balance sweep";
        if (table_.contains("scene") && table_["scene"].is_string()) {
            title += "  \u00b7  " + SvgShorten(table_["scene"].get<std::string>(), 40);
        }
        if (table_.contains("seeds") && table_["seeds"].is_array() && table_["seeds"].size() == 2) {
            title += fmt::format("  \u00b7  seeds {}\u2013{}", table_["seeds"][0].dump(),
                                 table_["seeds"][1].dump());
        }
        // Only a JSON true counts; a missing entry gives null, which does not equal true.
        if (table_.value("interrupted", Json()) == true) {
            title += "  \u00b7  interrupted";
        }
        Add(R"(<text class="title" x="{}" y="30" font-size="18" font-weight="bold" fill="{}">{}</text>)"
            "\n",
            LABEL_LEFT, INK, SvgEscape(title));
        Add(R"(<text class="legend" x="{}" y="52" font-size="12" fill="{}">{}</text>)"
            "\n",
            LABEL_LEFT, MUTED,
            "bar: time to win, 10th to 90th percentile  \u00b7  tick: median  \u00b7  "
            "diamond: median time the top level is reached  \u00b7  green: the band's win window");
        std::string paths;
        // Cells usually repeat the same paths, so the set lets each one through once, in the order
        // first met.
        std::set<std::string> seen;
        for (const Json& cell : cells_) {
            if (cell.is_object() && cell.contains("settings") && cell["settings"].is_object()) {
                for (const auto& [path, value] : cell["settings"].items()) {
                    if (seen.insert(path).second) {
                        paths += (paths.empty() ? "settings: " : ", ") + path;
                    }
                }
            }
        }
        if (!paths.empty()) {
            // Shortened before escaping, so the cut cannot fall inside an entity such as &amp;.
            Add(R"(<text class="paths" x="{}" y="70" font-size="12" fill="{}">{}</text>)"
                "\n",
                LABEL_LEFT, MUTED, SvgEscape(SvgShorten(paths, 160)));
        }
    }

    void Grid() {
        const double bottom = height_ - AXIS;
        if (const Json* window = Window()) {
            // The band is in minutes and X takes seconds. On an axis of 50, a window of 20 to 30
            // spans 704 to 856; one with no width is still drawn 1 pixel wide.
            const double from = X(Number((*window)[0], 0.0) * 60.0);
            const double to = X(Number((*window)[1], 0.0) * 60.0);
            Add(R"(<rect class="window" x="{:.1f}" y="{}" width="{:.1f}" height="{}" fill="{}" fill-opacity="0.14"/>)"
                "\n",
                from, TOP - 12.0, std::max(to - from, 1.0), bottom - TOP + 12.0, WINDOW);
        }
        for (double minutes : time_.Ticks()) {
            const double x = X(minutes * 60.0);
            // The g format hides rounding noise in the tick values: 3 * 0.2 is not exactly 0.6 but
            // prints so.
            Add(R"(<line x1="{0:.1f}" y1="{1}" x2="{0:.1f}" y2="{2}" stroke="{3}"/>)"
                R"(<text x="{0:.1f}" y="{4}" font-size="11" fill="{5}" text-anchor="middle">{6:g}</text>)"
                "\n",
                x, TOP - 12.0, bottom, GRID, bottom + 16.0, MUTED, minutes);
        }
        Add(R"(<text x="{}" y="{}" font-size="11" fill="{}" text-anchor="middle">minutes of game time to win</text>)"
            "\n",
            (PLOT_LEFT + PLOT_RIGHT) / 2.0, bottom + 32.0, MUTED);
    }

    void Row(const Json& cell, double top) {
        // value() throws on anything but an object. The row stays blank yet keeps its place, since
        // the height counts every cell.
        if (!cell.is_object()) {
            return;
        }
        // The centre line of the bar. The first row starts at 108, so mid is 128, the bar covers
        // 121 to 135 and the facts stand at 148, above the next row at 160.
        const double mid = top + ROW / 2.0 - 6.0;
        Add(R"(<text class="settings" x="{}" y="{:.1f}" font-size="12" fill="{}">{}</text>)"
            "\n",
            LABEL_LEFT, mid + 4.0, INK,
            SvgEscape(SvgShorten(SettingsText(cell.value("settings", Json())), LABEL_CHARS)));
        const Json& p10 = Win(cell, "p10");
        const Json& median = Win(cell, "median");
        const Json& p90 = Win(cell, "p90");
        // The bar needs all three figures; if one is absent the row falls to the words below.
        if (p10.is_number() && median.is_number() && p90.is_number()) {
            const double from = X(Number(p10, 0.0));
            const double to = X(Number(p90, 0.0));
            const double at = X(Number(median, 0.0));
            Add(R"(<rect class="spread" x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{}" rx="3" fill="{}" fill-opacity="0.55"/>)"
                R"(<line class="median" x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="3"/>)"
                "\n",
                from, mid - BAR / 2.0, std::max(to - from, 2.0), BAR, BAR_FILL, at,
                mid - BAR / 2.0 - 3.0, at, mid + BAR / 2.0 + 3.0, INK);
            // From here to the end of the block `top` is the cell's record of the top level and
            // hides the row's y, which mid already includes.
            const Json top = cell.value("topLevel", Json());
            if (top.is_object() && top.value("medianSeconds", Json()).is_number()) {
                const double x = X(Number(top["medianSeconds"], 0.0));
                // Starts at the upper corner and goes round by right, lower and left, a diamond 12
                // across centred on mid.
                Add(R"(<path class="top-level" d="M {0:.1f} {1:.1f} l 6 6 l -6 6 l -6 -6 z" fill="{2}"/>)"
                    "\n",
                    x, mid - 6.0, LEVEL);
            }
        } else {
            Add(R"(<text x="{}" y="{:.1f}" font-size="12" fill="{}">no game won</text>)"
                "\n",
                PLOT_LEFT, mid + 4.0, STUCK);
        }
        std::string facts = fmt::format("won {} of {}", Number(cell.value("won", Json()), 0.0),
                                        Number(cell.value("games", Json()), 0.0));
        if (median.is_number()) {
            facts += "  \u00b7  median " + Clock(Number(median, 0.0));
        }
        // The share is a fraction: 0.4 prints as 40%.
        if (const Json share = cell.value("withinBand", Json()); share.is_number()) {
            facts += fmt::format("  \u00b7  {:.0f}% within the band", Number(share, 0.0) * 100.0);
        }
        const Json idle = cell.value("longestIdleSeconds", Json());
        if (idle.is_object() && idle.value("max", Json()).is_number()) {
            facts += "  \u00b7  longest idle " + Clock(Number(idle["max"], 0.0));
        }
        // These are lists with an entry per game, so their size is the number shown; an empty list
        // adds nothing to the line.
        const Json stuck = cell.value("stuck", Json::array());
        const Json failed = cell.value("failed", Json::array());
        if (stuck.is_array() && !stuck.empty()) {
            facts += fmt::format("  \u00b7  {} stuck", stuck.size());
        }
        if (failed.is_array() && !failed.empty()) {
            facts += fmt::format("  \u00b7  {} failed", failed.size());
        }
        Add(R"(<text class="facts" x="{}" y="{:.1f}" font-size="11" fill="{}">{}</text>)"
            "\n",
            LABEL_LEFT, mid + 20.0, MUTED, SvgEscape(facts));
    }

    const Json& table_;
    Json cells_ = Json::array();
    ChartScale time_;
    double height_ = 0.0;
    std::string svg_;
};

}  // namespace

std::string SweepChartSvg(const nlohmann::json& table) {
    if (!table.is_object()) {
        // The drawing code calls value() on the table, which needs an object. The temporary lives
        // until the end of the full expression, so the chart's reference to it holds through Draw.
        return Chart(Json::object()).Draw();
    }
    return Chart(table).Draw();
}
