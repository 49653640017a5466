/*
 * Builds the whole SVG as one string. BalanceChartSvg reads the JSON into a ChartRun, and a Chart
 * over that run first fixes its four axis scales from the data, then appends elements to a single
 * buffer. SVG paints in document order, so the order of calls in Draw decides what covers what.
 * Times go through X and values through Y, which clamp to the plot, so odd data cannot leave the
 * frames. Text taken from the report passes through SvgEscape before it is written, while wording
 * made here goes in as it is.
 */
#include "game/autopilot/chart/BalanceChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "game/autopilot/chart/ChartRun.h"
#include "game/autopilot/chart/ChartScale.h"
#include "game/autopilot/chart/MilestoneLanes.h"
#include "game/autopilot/chart/MilestoneStyle.h"
#include "game/autopilot/chart/SvgText.h"

namespace {

// Also the viewBox, so the coordinates below are in these units. The frames and the fixed text
// rows are laid out for this size and have to move with it.
constexpr double WIDTH = 1200.0;
constexpr double HEIGHT = 600.0;
constexpr int LANES = 3;
// With a lane height of 16, lanes 0, 1 and 2 have baselines at 122, 106 and 90, between the legend
// row at 68 and the marker icons at 131.
constexpr double LANE_BASELINE = 122.0;  // the lane nearest the plot; the others above it
constexpr double LANE_HEIGHT = 16.0;
constexpr double ICON_Y = 131.0;
constexpr std::size_t LABEL_CHARS = 28;
constexpr double TITLE_FONT = 18.0;
constexpr double LABEL_FONT = 11.0;
constexpr double LABEL_ICON = 7.0;  // from a label's marker to its text

constexpr const char* INK = "#2d2a26";
constexpr const char* MUTED = "#6b665e";
constexpr const char* GRID = "#ebe6de";
constexpr const char* COINS = "#e3a008";
constexpr const char* COINS_TEXT = "#a87400";
constexpr const char* CARRIED = "#4a95d1";
constexpr const char* CARRIED_FILL = "#a9d3f2";
constexpr const char* LEVEL = "#8b63c9";
constexpr const char* WINDOW = "#5fbf72";
constexpr const char* WINDOW_TEXT = "#2f7d3c";
constexpr const char* IDLE = "#e8776d";
constexpr const char* IDLE_TEXT = "#b8443a";
// A white outline under text drawn over the data, so that lines crossing it do not hide it.
constexpr const char* HALO =
    R"(stroke="#fff" stroke-width="3" stroke-linejoin="round" paint-order="stroke")";

// SVG's y grows downward, so top is the smaller number and bottom is where a value of zero lies.
struct Frame {
    double left;
    double top;
    double right;
    double bottom;

    double Height() const { return bottom - top; }
};

// Coins and level share the main plot; carried stones have a strip of their own below it, on
// the same time axis.
constexpr Frame MAIN{76.0, 138.0, 1124.0, 420.0};
// X maps time with MAIN's edges alone, so left and right here must equal MAIN's or the strip's
// frame would no longer match its data.
constexpr Frame STRIP{76.0, 436.0, 1124.0, 504.0};

// "m:ss" of game seconds.
std::string Clock(double seconds) {
    // Rounds down, so 119.9 shows as 1:59. Minutes do not roll over into hours: 3725 seconds read
    // 62:05.
    const long total = static_cast<long>(std::floor(seconds));
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

// A tick label: 0, 2.5, 750, 12k, 3M.
std::string TickText(double value) {
    // The check comes before the division, so 9000 stays 9000 while 12000 is divided once and
    // reads 12k. The g format drops trailing zeros, which leaves 2.5 and 750 as they are.
    const char* suffix = "";
    for (const char* larger : {"k", "M", "G", "T"}) {
        if (value < 10000.0) {
            break;
        }
        value /= 1000.0;
        suffix = larger;
    }
    return fmt::format("{:g}{}", value, suffix);
}

// The span is in seconds and the text in minutes, so 90 to 150 reads 1.5–2.5.
std::string WindowText(const ChartRun::Span& window) {
    return fmt::format("win window {:g}\u2013{:g} min", window.from / 60.0, window.to / 60.0);
}

// A result of "won" without a win time falls through to the last line and is given with the length
// of the game instead. Any other result text is shown as the report has it.
std::string Outcome(const ChartRun& run) {
    if (run.result == "won" && run.winSeconds) {
        return "won in " + Clock(*run.winSeconds);
    }
    if (run.result.empty()) {
        return "no result, " + Clock(run.gameSeconds) + " played";
    }
    return run.result + " at " + Clock(run.gameSeconds);
}

// Keeps a reference to the run, which must outlive the chart, and gives its buffer away in Draw,
// so one Chart makes one picture.
class Chart {
public:
    // The time axis covers at least one minute, so X never divides by zero and a run of a few
    // seconds still gets a readable axis. For a last second of 750, that is 12.5 minutes, eight
    // ticks asked give steps of 2 and a top of 14.
    explicit Chart(const ChartRun& run)
        : run_(run),
          time_(ChartScale::Nice(std::max(run.LastSecond() / 60.0, 1.0), 8, false)),
          coins_(ChartScale::Nice(Max(&ChartRun::Sample::coins), 5, true)),
          carried_(ChartScale::Nice(Max(&ChartRun::Sample::carried), 2, true)),
          level_(ChartScale::Nice(Max(&ChartRun::Sample::level), 5, true)) {}

    std::string Draw() {
        Add(R"(<?xml version="1.0" encoding="UTF-8"?>)"
            "\n"
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="DejaVu Sans, Verdana, sans-serif">)"
            "\n",
            WIDTH, HEIGHT);
        // The raw string needs its ~ delimiter because rotate(45) is followed by a quote, which
        // would end a plain R"( literal. Legend and Shading refer to the pattern by its id, so the
        // name must match there. With userSpaceOnUse the stripes keep their 8-unit spacing
        // whatever the size of the shape they fill.
        Add(R"~(<defs><pattern id="idle-hatch" width="8" height="8" patternUnits="userSpaceOnUse" patternTransform="rotate(45)"><rect width="8" height="8" fill="{0}" fill-opacity="0.12"/><line x1="0" y1="0" x2="0" y2="8" stroke="{0}" stroke-opacity="0.45" stroke-width="2"/></pattern></defs>)~"
            "\n",
            IDLE);
        Add(R"(<rect width="{}" height="{}" fill="#fbf8f3"/>)"
            "\n",
            WIDTH, HEIGHT);
        Title();
        Legend();
        // The white frames are opaque, so they have to come before anything drawn inside the plot.
        for (const Frame& f : {MAIN, STRIP}) {
            Add(R"(<rect class="frame" x="{}" y="{}" width="{}" height="{}" fill="#fff" stroke="{}"/>)"
                "\n",
                f.left, f.top, f.right - f.left, f.Height(), GRID);
        }
        // Shading goes under the grid and the curves so that they stay visible across it, and the
        // milestone markers come after the curves so that their dashed lines are not covered.
        Shading();
        Grid();
        Series();
        Milestones();
        Axes();
        Add("</svg>\n");
        // A member is not moved implicitly on return; without std::move the whole document would
        // be copied.
        return std::move(svg_);
    }

private:
    // The format string is checked at compile time, so it must be a literal. Report text belongs
    // in the arguments, where braces in it are plain characters.
    template <class... A>
    void Add(fmt::format_string<A...> format, A&&... args) {
        fmt::format_to(std::back_inserter(svg_), format, std::forward<A>(args)...);
    }

    // Starts from zero, so a run without samples gives 0 and Nice turns that into an axis up to 1
    // rather than an empty one.
    double Max(double ChartRun::Sample::*field) const {
        double most = 0.0;
        for (const ChartRun::Sample& s : run_.samples) {
            most = std::max(most, s.*field);
        }
        return most;
    }

    // Takes seconds although the axis is in minutes. With a top of 14, 420 seconds are 7 minutes,
    // half way, which is 76 + 0.5 * 1048 = 600. Clamping makes a window that closes beyond the
    // axis end at the right edge.
    double X(double seconds) const {
        const double minutes = std::clamp(seconds / 60.0, 0.0, time_.top);
        return MAIN.left + minutes / time_.top * (MAIN.right - MAIN.left);
    }

    // On MAIN, with a scale top of 1000, the value 250 lands at 420 - 0.25 * 282 = 349.5.
    static double Y(const Frame& f, const ChartScale& scale, double value) {
        return f.bottom - std::clamp(value / scale.top, 0.0, 1.0) * f.Height();
    }

    // Room is shared out from the right: the verdict badge takes its width first, then the seed
    // and outcome, and the scene name gets what is left. That is why the title text is written
    // after the badge.
    void Title() {
        double titleRight = MAIN.right;
        if (run_.withinBand) {
            const bool within = *run_.withinBand;
            const std::string verdict = within ? "within band" : "outside band";
            // The text is centred in the badge, so the extra 20 leaves about 10 on either side.
            const double width = SvgTextWidth(verdict, 12.0) + 20.0;
            Add(R"(<rect x="{:.1f}" y="12" width="{:.1f}" height="22" rx="11" fill="{}"/>)"
                R"(<text class="verdict" x="{:.1f}" y="27" font-size="12" font-weight="bold" fill="{}" text-anchor="middle">{}</text>)"
                "\n",
                MAIN.right - width, width, within ? "#e2f4e5" : "#fde4e1", MAIN.right - width / 2.0,
                within ? WINDOW_TEXT : IDLE_TEXT, verdict);
            titleRight -= width + 16.0;
        }
        std::string rest;
        if (!run_.seed.empty()) {
            rest += "  \u00b7  seed " + SvgShorten(run_.seed, 20);
        }
        // The outcome can contain the report's own result text of any length, so it is cut too.
        rest += "  \u00b7  " + SvgShorten(Outcome(run_), 30);
        // The scene's name takes the room the rest of the line leaves.
        const double room = titleRight - MAIN.left - SvgTextWidth(rest, TITLE_FONT);
        // Room can come out negative when the other parts are long. The lower limit of 8 is
        // applied before the cast, since converting a negative double to an unsigned type is
        // undefined.
        const auto sceneChars =
            static_cast<std::size_t>(std::max(8.0, room / SvgTextWidth("m", TITLE_FONT)));
        const std::string scene =
            run_.scene.empty() ? "unnamed scene" : SvgShorten(run_.scene, sceneChars);
        // Escaping follows shortening; the other way round, a cut could fall inside an entity such
        // as &amp; and break the XML.
        Add(R"(<text class="title" x="{}" y="28" font-size="{}" font-weight="bold" fill="{}">{}</text>)"
            "\n",
            MAIN.left, TITLE_FONT, INK, SvgEscape(scene + rest));
        std::vector<std::string> facts;
        if (run_.winWindow) {
            facts.push_back(WindowText(*run_.winWindow));
        }
        if (run_.longestIdle) {
            std::string idle =
                "longest idle " + Clock(run_.longestIdle->to - run_.longestIdle->from);
            // The allowance is shown just as a remark on an actual idle stretch, so a report with
            // a limit but no stretch does not mention it.
            if (run_.idleAllowed) {
                idle += " (" + Clock(*run_.idleAllowed) + " allowed)";
            }
            facts.push_back(idle);
        }
        facts.push_back(fmt::format("{} milestones", run_.milestones.size()));
        if (!run_.stuck.empty()) {
            facts.push_back("stuck: " + SvgShorten(run_.stuck, 60));
        }
        std::string line;
        for (const std::string& fact : facts) {
            line += (line.empty() ? "" : "  \u00b7  ") + fact;
        }
        Add(R"(<text class="facts" x="{}" y="48" font-size="12" fill="{}">{}</text>)"
            "\n",
            MAIN.left, MUTED, SvgEscape(line));
    }

    // One legend entry: a swatch drawn by `swatch` at (x, y) and its name; returns the next x.
    template <class Swatch>
    double Entry(double x, std::string_view name, Swatch swatch) {
        // The swatch gets the row's middle line as y. Its 16 units plus a gap of 6 make the 22
        // before the name, and 16 more separate entries. The name is not escaped, so it must hold
        // no markup characters.
        constexpr double y = 68.0;
        swatch(x, y);
        Add(R"(<text x="{:.1f}" y="{:.1f}" font-size="12" fill="{}">{}</text>)"
            "\n",
            x + 22.0, y + 4.0, INK, name);
        return x + 22.0 + SvgTextWidth(name, 12.0) + 16.0;
    }

    // Each entry returns where the next begins, so one that is skipped leaves no hole in the row.
    void Legend() {
        double x = MAIN.left;
        x = Entry(x, "coins", [&](double sx, double sy) {
            Add(R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="3"/>)",
                sx, sy, sx + 16.0, sy, COINS);
        });
        x = Entry(x, "carried stones", [&](double sx, double sy) {
            Add(R"(<rect x="{:.1f}" y="{:.1f}" width="16" height="10" fill="{}" stroke="{}"/>)", sx,
                sy - 5.0, CARRIED_FILL, CARRIED);
        });
        x = Entry(x, "level", [&](double sx, double sy) {
            // The path goes 6 across, 8 up and 10 across: a small step 16 wide, centred on the
            // row.
            Add(R"(<path d="M{:.1f},{:.1f} h6 v-8 h10" fill="none" stroke="{}" stroke-width="2"/>)",
                sx, sy + 4.0, LEVEL);
        });
        if (run_.winWindow) {
            x = Entry(x, "win window", [&](double sx, double sy) {
                Add(R"(<rect x="{:.1f}" y="{:.1f}" width="16" height="10" fill="{}" fill-opacity="0.3"/>)",
                    sx, sy - 5.0, WINDOW);
            });
        }
        if (run_.longestIdle) {
            x = Entry(x, "longest idle", [&](double sx, double sy) {
                Add(R"~(<rect x="{:.1f}" y="{:.1f}" width="16" height="10" fill="url(#idle-hatch)" stroke="{}" stroke-opacity="0.5"/>)~",
                    sx, sy - 5.0, IDLE);
            });
        }
        // Collects the kind of the matched style, not the report's own text, so different report
        // kinds that map to one style share an entry.
        std::set<std::string_view> present;
        for (const ChartRun::Milestone& m : run_.milestones) {
            present.insert(MilestoneStyle::Of(m.kind).kind);
        }
        // Walking the style list keeps the legend in a fixed order, whatever order the milestones
        // came in.
        for (const MilestoneStyle& style : MilestoneStyle::All()) {
            if (present.count(style.kind) != 0) {
                x = Entry(x, style.legend,
                          [&](double sx, double sy) { svg_ += style.Icon(sx + 8.0, sy, 5.0); });
            }
        }
    }

    void Band(const char* name, const ChartRun::Span& span, const char* fill, double opacity) {
        const double left = X(span.from);
        const double right = X(span.to);
        // A span that starts at or beyond the end of the axis has both ends clamped to the same x,
        // so there is nothing to draw.
        if (right <= left) {
            return;
        }
        for (const Frame& f : {MAIN, STRIP}) {
            Add(R"(<rect class="{}" x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}" fill-opacity="{}"/>)"
                "\n",
                name, left, f.top, right - left, f.Height(), fill, opacity);
        }
    }

    void Shading() {
        if (run_.winWindow) {
            Band("win-window", *run_.winWindow, WINDOW, 0.16);
            std::string label = WindowText(*run_.winWindow);
            // The axis counts the window's opening but not its close. For a window of 10 to 20
            // minutes and a run that ended at 5, the axis reaches 12, so the band is cut off and
            // the arrow tells that it goes on.
            if (run_.winWindow->to / 60.0 > time_.top) {
                label += " \u2192";
            }
            // A window opening near the right edge has its label pulled left until the text ends
            // at the frame. The label appears even when the window has no width and Band drew
            // nothing.
            Add(R"(<text x="{:.1f}" y="{:.1f}" font-size="11" fill="{}" {}>{}</text>)"
                "\n",
                std::min(X(run_.winWindow->from) + 6.0, MAIN.right - SvgTextWidth(label, 11.0)),
                MAIN.top + 16.0, WINDOW_TEXT, HALO, label);
        }
        if (run_.longestIdle) {
            Band("longest-idle", *run_.longestIdle, "url(#idle-hatch)", 1.0);
            // Drawn 16 units below the window's label, so that the two do not collide when the
            // spans overlap.
            const std::string label =
                "idle " + Clock(run_.longestIdle->to - run_.longestIdle->from);
            Add(R"(<text x="{:.1f}" y="{:.1f}" font-size="11" fill="{}" text-anchor="middle" {}>{}</text>)"
                "\n",
                (X(run_.longestIdle->from) + X(run_.longestIdle->to)) / 2.0, MAIN.top + 32.0,
                IDLE_TEXT, HALO, label);
        }
    }

    // Horizontal lines follow the coin ticks alone. Level has its own scale on the same frame, so
    // its tick labels need not meet a line.
    void Grid() {
        Add(R"(<g stroke="{}" stroke-width="1">)", GRID);
        for (const double minute : time_.Ticks()) {
            const double x = X(minute * 60.0);
            for (const Frame& f : {MAIN, STRIP}) {
                Add(R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{0:.1f}" y2="{2:.1f}"/>)", x, f.top,
                    f.bottom);
            }
        }
        for (const double coins : coins_.Ticks()) {
            Add(R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{2:.1f}" y2="{1:.1f}"/>)", MAIN.left,
                Y(MAIN, coins_, coins), MAIN.right);
        }
        Add("</g>\n");
    }

    // One pass over the samples builds all three point lists. It relies on the time order set by
    // ChartRun::Read, and the early return protects the front and back calls.
    void Series() {
        if (run_.samples.empty()) {
            return;
        }
        // The carried area starts on the strip's floor under the first sample and, after the loop,
        // returns to the floor under the last one, so the filled polygon closes along the
        // baseline.
        std::string carried = fmt::format("{:.1f},{:.1f}", X(run_.samples.front().t), STRIP.bottom);
        std::string coins;
        std::string level;
        for (std::size_t i = 0; i < run_.samples.size(); ++i) {
            const ChartRun::Sample& s = run_.samples[i];
            const double x = X(s.t);
            carried += fmt::format(" {:.1f},{:.1f}", x, Y(STRIP, carried_, s.carried));
            coins += fmt::format("{}{:.1f},{:.1f}", i == 0 ? "" : " ", x, Y(MAIN, coins_, s.coins));
            // Steps: the level holds until the next sample shows the new one.
            if (i > 0) {
                // For level 1 at 60 s and level 2 at 120 s the points are (60, 1), (120, 1) and
                // (120, 2): flat, then straight up. Without this middle point the line would
                // slope.
                level +=
                    fmt::format(" {:.1f},{:.1f}", x, Y(MAIN, level_, run_.samples[i - 1].level));
            }
            level += fmt::format("{}{:.1f},{:.1f}", i == 0 ? "" : " ", x, Y(MAIN, level_, s.level));
        }
        carried += fmt::format(" {:.1f},{:.1f}", X(run_.samples.back().t), STRIP.bottom);
        Add(R"(<polygon class="series carried" points="{}" fill="{}" fill-opacity="0.7" stroke="{}" stroke-width="1.5" stroke-linejoin="round"/>)"
            "\n",
            carried, CARRIED_FILL, CARRIED);
        // Level is written before coins, so the coin line lies on top where they cross.
        Add(R"(<polyline class="series level" points="{}" fill="none" stroke="{}" stroke-width="2" stroke-opacity="0.85"/>)"
            "\n",
            level, LEVEL);
        Add(R"(<polyline class="series coins" points="{}" fill="none" stroke="{}" stroke-width="2.5" stroke-linejoin="round"/>)"
            "\n",
            coins, COINS);
    }

    // Both vectors get one entry per milestone, in the run's order, so an index from Place fits
    // labels, texts and run_.milestones alike. Skipping a milestone in the first loop would shift
    // all three apart.
    void Milestones() {
        std::vector<MilestoneLanes::Label> labels;
        std::vector<std::string> texts;
        for (const ChartRun::Milestone& m : run_.milestones) {
            const MilestoneStyle& style = MilestoneStyle::Of(m.kind);
            // Falls back from the description to the kind, and below to the style's legend, so a
            // label is not blank just because the report left these out.
            const std::string& name = !m.what.empty() ? m.what : m.kind;
            texts.push_back(
                SvgShorten(name.empty() ? std::string(style.legend) : name, LABEL_CHARS));
            // The width includes the offset from marker to text, so the lanes reserve the full
            // stretch. It measures the shortened text, which must therefore be pushed first.
            labels.push_back(
                {X(m.t), LABEL_ICON + SvgTextWidth(texts.back(), LABEL_FONT), style.rank});
            // Written before any placing is done, so a milestone whose label finds no room still
            // has its line through both frames and its icon.
            Add(R"(<g class="marker kind-{}"><line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-opacity="0.5" stroke-dasharray="3 3"/>{}</g>)"
                "\n",
                style.kind, X(m.t), MAIN.top, X(m.t), STRIP.bottom, style.colour,
                style.Icon(X(m.t), ICON_Y, 4.5));
        }
        // Labels may use the picture's full width less 4 units on either side, not just the
        // plot's, and stay at least 8 apart within a lane.
        const MilestoneLanes lanes(LANES, 4.0, WIDTH - 4.0, 8.0);
        const std::vector<MilestoneLanes::Placed> placed = lanes.Place(labels);
        for (const MilestoneLanes::Placed& p : placed) {
            const MilestoneStyle& style = MilestoneStyle::Of(run_.milestones[p.label].kind);
            // The label's own icon stands over the marker, its text running away from it.
            const double x = labels[p.label].x;
            const double y = LANE_BASELINE - p.lane * LANE_HEIGHT;
            // A leftward label is anchored at its end, so its x is where the text stops, just
            // short of the marker.
            Add(R"({}<text class="label" x="{:.1f}" y="{:.1f}" font-size="{}" fill="{}" text-anchor="{}">{}</text>)"
                "\n",
                style.Icon(x, y - 4.0, 3.5), p.leftward ? x - LABEL_ICON : x + LABEL_ICON, y,
                LABEL_FONT, style.colour, p.leftward ? "end" : "start", SvgEscape(texts[p.label]));
        }
        // Place returns just the labels that fit, so the difference in size is the number dropped.
        if (placed.size() < labels.size()) {
            Add(R"(<text class="left-out" x="{}" y="580" font-size="11" fill="{}">{} of {} milestone labels left out for room; every milestone keeps its marker</text>)"
                "\n",
                MAIN.left, MUTED, labels.size() - placed.size(), labels.size());
        }
    }

    void Axes() {
        for (const double minute : time_.Ticks()) {
            // Ticks are in minutes while X takes seconds, hence the factor of 60.
            Add(R"(<text class="tick time" x="{:.1f}" y="{:.1f}" font-size="11" fill="{}" text-anchor="middle">{}</text>)"
                "\n",
                X(minute * 60.0), STRIP.bottom + 16.0, MUTED, TickText(minute));
        }
        Add(R"(<text x="{:.1f}" y="{:.1f}" font-size="12" fill="{}" text-anchor="middle">game time (minutes)</text>)"
            "\n",
            (MAIN.left + MAIN.right) / 2.0, STRIP.bottom + 36.0, MUTED);
        // Labels on the left are anchored at their end and those on the right at their start, so
        // longer numbers grow away from the plot.
        AxisTicks("coins", MAIN, coins_, MAIN.left - 8.0, "end", COINS_TEXT);
        AxisTicks("level", MAIN, level_, MAIN.right + 8.0, "start", LEVEL);
        AxisTicks("carried", STRIP, carried_, STRIP.left - 8.0, "end", CARRIED);
        AxisName("coins", 24.0, MAIN, -90, COINS_TEXT);
        AxisName("level", WIDTH - 24.0, MAIN, 90, LEVEL);
        AxisName("carried", 24.0, STRIP, -90, CARRIED);
    }

    void AxisTicks(const char* name, const Frame& f, const ChartScale& scale, double x,
                   const char* anchor, const char* colour) {
        for (const double value : scale.Ticks()) {
            // Text is positioned by its baseline; the 4 units down bring the middle of the digits
            // to the tick's height.
            Add(R"(<text class="tick {}" x="{:.1f}" y="{:.1f}" font-size="11" fill="{}" text-anchor="{}">{}</text>)"
                "\n",
                name, x, Y(f, scale, value) + 4.0, colour, anchor, TickText(value));
        }
    }

    void AxisName(const char* name, double x, const Frame& f, int degrees, const char* colour) {
        const double y = (f.top + f.bottom) / 2.0;
        // Rotates about the text's own anchor, so it turns in place: -90 reads upward on the left,
        // 90 downward on the right.
        Add(R"~(<text x="{0:.1f}" y="{1:.1f}" font-size="12" font-weight="bold" fill="{2}" text-anchor="middle" transform="rotate({3} {0:.1f} {1:.1f})">{4}</text>)~"
            "\n",
            x, y, colour, degrees, name);
    }

    // Must stay the first member: members are initialised in declaration order, and the scales are
    // computed by Max, which reads it.
    const ChartRun& run_;
    ChartScale time_;  // in minutes
    ChartScale coins_;
    ChartScale carried_;
    ChartScale level_;
    std::string svg_;
};

}  // namespace

// The run is a named local because Chart just refers to it. A report that is not even a JSON
// object still gives a complete picture, with empty axes and "unnamed scene" as its title.
std::string BalanceChartSvg(const nlohmann::json& report) {
    const ChartRun run = ChartRun::Read(report);
    return Chart(run).Draw();
}
