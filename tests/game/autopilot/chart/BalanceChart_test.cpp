/*
 * Parses the SVG that BalanceChartSvg draws from a JSON run report and measures the result, so no
 * expected picture is stored. WonRun supplies a full report that several tests alter; Chart turns
 * a report into an XmlDocument, and the helpers after it pick elements by class and turn their
 * attributes into numbers. Class names such as frame, series, tick and marker are therefore a
 * contract between the drawing code and these tests. Positions along time are checked against the
 * drawn ticks, so the layout can shift without breaking them.
 */
#include "game/autopilot/chart/BalanceChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/autopilot/chart/SvgText.h"
#include "tests/game/autopilot/chart/XmlDocument.h"

namespace {

using game_testing::XmlDocument;
using game_testing::XmlElement;
using nlohmann::json;

// A short won run with a milestone of every kind, one the chart does not know among them.
json WonRun() {
    // The 187 samples run from 0 to 930 s, just short of the end at 934.5 s. Coins wrap at 400 and
    // carried at 12, so both curves fall as well as rise; the level climbs from 1 to 7.
    json samples = json::array();
    for (int i = 0; i <= 186; ++i) {
        samples.push_back({{"t", i * 5.0},
                           {"coins", (i * 37) % 400},
                           {"carried", i % 12},
                           {"xp", i},
                           {"level", 1 + i / 30}});
    }
    return {{"version", 1},
            {"scene", "main.json"},
            {"seed", 1},
            {"result", "won"},
            {"gameSeconds", 934.5},
            {"winSeconds", 934.5},
            {"milestones",
             {{{"t", 41.2}, {"kind", "level"}, {"what", "level 2"}},
              {{"t", 80.0}, {"kind", "purchase"}, {"what", "BackpackSpace 2"}, {"coins", 40}},
              {{"t", 200.1}, {"kind", "gate"}, {"what", "Gate 0-1"}},
              {{"t", 260.0}, {"kind", "powerup"}, {"what", "goldAxe"}},
              {{"t", 300.0}, {"kind", "delivery"}, {"what", "Jeweler 1"}},
              {{"t", 420.0}, {"kind", "shrine"}, {"what", "Shrine east"}},
              {{"t", 934.5}, {"kind", "win"}, {"what", "every jeweler served"}}}},
            {"samples", samples},
            {"longestIdle", {{"from", 500.0}, {"to", 640.0}, {"seconds", 140.0}}},
            {"band", {{"winMinutes", {12, 30}}, {"longestIdleSeconds", 240}}},
            {"withinBand", true}};
}

XmlDocument Chart(const json& report) {
    XmlDocument doc = XmlDocument::Read(BalanceChartSvg(report));
    EXPECT_EQ(doc.problem, "");
    return doc;
}

std::string AllText(const XmlDocument& doc) {
    std::string text;
    for (const XmlElement& e : doc.elements) {
        text += e.text + "\n";
    }
    return text;
}

// A missing attribute, or one that does not start with a number, throws, and GoogleTest reports
// that as a failure.
double Attr(const XmlElement& e, const char* name) {
    return std::stod(e.attributes.at(name));
}

// Every number in every attribute of the picture.
std::vector<double> AttributeNumbers(const XmlDocument& doc) {
    std::vector<double> numbers;
    for (const XmlElement& e : doc.elements) {
        for (const auto& [name, value] : e.attributes) {
            std::string spaced = value;
            std::replace(spaced.begin(), spaced.end(), ',', ' ');
            std::istringstream in(spaced);
            for (std::string word; in >> word;) {
                char* end = nullptr;
                const double d = std::strtod(word.c_str(), &end);
                // A word without a leading number, such as a class name, leaves end at its start
                // and is skipped. strtod does accept nan and inf, so those are kept and reach the
                // caller's finiteness check.
                if (end != word.c_str()) {
                    numbers.push_back(d);
                }
            }
        }
    }
    return numbers;
}

struct Box {
    double left, top, right, bottom;
};

// The main plot, then the strip of carried stones.
std::vector<Box> Frames(const XmlDocument& doc) {
    std::vector<Box> boxes;
    // Document order decides the index, and callers rely on it: the chart has to draw the plot's
    // frame before the strip's.
    for (const XmlElement* f : doc.WithClass("frame")) {
        const double x = Attr(*f, "x");
        const double y = Attr(*f, "y");
        boxes.push_back({x, y, x + Attr(*f, "width"), y + Attr(*f, "height")});
    }
    return boxes;
}

std::vector<std::pair<double, double>> Points(const XmlElement& e) {
    std::string spaced = e.attributes.at("points");
    // With the commas gone, "10,20 30,40" reads as (10, 20) and (30, 40); a last number without a
    // partner is dropped.
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    std::vector<std::pair<double, double>> points;
    for (double x, y; in >> x >> y;) {
        points.emplace_back(x, y);
    }
    return points;
}

// The points of a series (the carried area without its two corners on the baseline).
std::vector<std::pair<double, double>> Series(const XmlDocument& doc, const char* name) {
    for (const XmlElement* e : doc.WithClass("series")) {
        if (e->HasClass(name)) {
            std::vector<std::pair<double, double>> points = Points(*e);
            // The first and last points only close the area and belong to no sample. Without them
            // the count equals the number of samples, as for a plain line.
            if (e->name == "polygon") {
                points.erase(points.begin());
                points.pop_back();
            }
            return points;
        }
    }
    return {};
}

// The largest value on an axis, read from its tick labels ("12k" is 12000).
double TopTick(const XmlDocument& doc, const char* axis) {
    // Starts below zero so that an axis without tick labels fails the check against its data even
    // when the data's maximum is 0.
    double top = -1.0;
    for (const XmlElement* t : doc.WithClass("tick")) {
        if (t->HasClass(axis)) {
            // stod stops at the suffix and ignores it, so the factor has to come from the last
            // character.
            const double k = t->text.back() == 'k' ? 1000.0 : 1.0;
            top = std::max(top, std::stod(t->text) * k);
        }
    }
    return top;
}

// Where a game time falls across the picture, interpolated between the time axis's ticks.
double XOf(const XmlDocument& doc, double seconds) {
    // Tick labels are in minutes. On an axis labelled 0 to 16, 720 s is minute 12 and lands three
    // quarters of the way from the first tick to the last. At least two ticks with different
    // values are needed.
    const std::vector<const XmlElement*> ticks = doc.WithClass("time");
    const XmlElement& first = *ticks.front();
    const XmlElement& last = *ticks.back();
    const double m0 = std::stod(first.text);
    const double m1 = std::stod(last.text);
    return Attr(first, "x") +
           (seconds / 60.0 - m0) / (m1 - m0) * (Attr(last, "x") - Attr(first, "x"));
}

TEST(BalanceChart, AWonRunDrawsItsTitleSeriesAMarkerPerMilestoneAndTheLegend) {
    const XmlDocument doc = Chart(WonRun());
    ASSERT_FALSE(doc.elements.empty());
    EXPECT_EQ(doc.elements.front().name, "svg");
    EXPECT_EQ(doc.elements.front().attributes.at("width"), "1200");
    EXPECT_EQ(doc.elements.front().attributes.at("height"), "600");
    const std::string text = AllText(doc);
    EXPECT_NE(text.find("main.json"), std::string::npos);
    EXPECT_NE(text.find("seed 1"), std::string::npos);
    EXPECT_NE(text.find("won in 15:34"), std::string::npos);
    EXPECT_NE(text.find("within band"), std::string::npos);
    EXPECT_EQ(Series(doc, "coins").size(), 187u);
    EXPECT_EQ(Series(doc, "carried").size(), 187u);
    // The first sample gives one point and each later one two, a level run and then the change: 1
    // + 2 * 186 = 373.
    EXPECT_EQ(Series(doc, "level").size(), 2u * 187u - 1u) << "a step between samples";
    EXPECT_EQ(doc.WithClass("marker").size(), 7u);
    for (const char* kind : {"kind-level", "kind-purchase", "kind-gate", "kind-powerup",
                             "kind-delivery", "kind-win"}) {
        EXPECT_EQ(doc.WithClass(kind).size(), 1u) << kind;
    }
    EXPECT_EQ(doc.WithClass("kind-other").size(), 1u) << "the unknown kind gets the neutral marker";
    // The newlines make an entry match an element's whole text; without them "level-up" would
    // satisfy "level" and "win window" would satisfy "win".
    for (const char* entry :
         {"coins", "carried stones", "level", "win window", "longest idle", "level-up", "purchase",
          "gate", "power-up", "delivery", "win", "other"}) {
        EXPECT_NE(text.find("\n" + std::string(entry) + "\n"), std::string::npos) << entry;
    }
}

// Times are cut to whole seconds, not rounded: 934.5 s is 15 * 60 + 34.5 and reads 15:34, and
// 59.99 s reads 0:59, not 1:00. A run that did not win has a null winSeconds and shows its
// gameSeconds, so 61.0 s reads 1:01.
TEST(BalanceChart, TheTitleNamesTheOutcomeAndTheVerdict) {
    struct Case {
        const char* result;
        json winSeconds;
        double gameSeconds;
        json withinBand;
        const char* outcome;
        const char* verdict;
    };
    for (const Case& c : {
             Case{"won", 934.5, 934.5, true, "won in 15:34", "within band"},
             Case{"won", 59.99, 59.99, false, "won in 0:59", "outside band"},
             Case{"stuck", nullptr, 61.0, false, "stuck at 1:01", "outside band"},
             Case{"time up", nullptr, 2400.0, nullptr, "time up at 40:00", nullptr},
         }) {
        json report = WonRun();
        report["result"] = c.result;
        report["winSeconds"] = c.winSeconds;
        report["gameSeconds"] = c.gameSeconds;
        report["withinBand"] = c.withinBand;
        const XmlDocument doc = Chart(report);
        ASSERT_EQ(doc.WithClass("title").size(), 1u);
        EXPECT_NE(doc.WithClass("title")[0]->text.find(c.outcome), std::string::npos)
            << doc.WithClass("title")[0]->text;
        const std::vector<const XmlElement*> verdict = doc.WithClass("verdict");
        // A null withinBand means there is no verdict, and the element must be absent, not just
        // empty.
        if (c.verdict == nullptr) {
            EXPECT_TRUE(verdict.empty()) << c.outcome;
        } else {
            ASSERT_EQ(verdict.size(), 1u) << c.outcome;
            EXPECT_EQ(verdict[0]->text, c.verdict);
        }
    }
}

TEST(BalanceChart, ALongSceneNameIsShortenedToLeaveTheTitleClearOfTheVerdict) {
    json report = WonRun();
    report["scene"] = "islands/" + std::string(300, 'w') + ".json";
    const XmlDocument doc = Chart(report);
    ASSERT_EQ(doc.WithClass("title").size(), 1u);
    ASSERT_EQ(doc.WithClass("verdict").size(), 1u);
    const XmlElement& title = *doc.WithClass("title")[0];
    const XmlElement& verdict = *doc.WithClass("verdict")[0];
    EXPECT_NE(title.text.find("islands/www"), std::string::npos);
    EXPECT_NE(title.text.find("won in 15:34"), std::string::npos);
    // The title starts at its x while the verdict is centred on its own, hence the half width.
    // Both widths come from SvgTextWidth, so the gap is checked by that measure and not by a real
    // font.
    EXPECT_LT(Attr(title, "x") + SvgTextWidth(title.text, Attr(title, "font-size")),
              Attr(verdict, "x") - SvgTextWidth(verdict.text, Attr(verdict, "font-size")) / 2.0);
}

// Names come from scene files a designer edits; each place a report's text reaches the picture.
TEST(BalanceChart, EveryTextFromTheReportIsEscaped) {
    // Holds the five characters that XML escapes, a "]]>" and a control character. The reader
    // resolves references, so the text must come back as it went in, except that the control
    // character becomes a space.
    const std::string nasty = "<\"1\"> & it's ]]>\x01!";
    const std::string shown = "<\"1\"> & it's ]]> !";
    struct Case {
        const char* where;
        void (*put)(json&, const std::string&);
        const char* cls;
    };
    for (const Case& c : {
             Case{"scene", [](json&r, const std::string&v) { r["scene"] = v; }, "title"},
             Case{"seed", [](json&r, const std::string&v) { r["seed"] = v; }, "title"},
             Case{"result", [](json&r, const std::string&v) { r["result"] = v; }, "title"},
             Case{"stuck", [](json&r, const std::string&v) { r["stuck"] = v; }, "facts"},
             Case{"milestone", [](json&r, const std::string&v) { r["milestones"][2]["what"] = v; },
                  "label"},
             Case{"kind",
                  [](json&r, const std::string&v) {
                      // With an empty what the label falls back to the kind, which is how the
                      // kind's own text gets into the picture.
                      r["milestones"][2]["kind"] = v;
                      r["milestones"][2]["what"] = "";
                  },
                  "label"},
         }) {
        json report = WonRun();
        c.put(report, nasty);
        const std::string svg = BalanceChartSvg(report);
        const XmlDocument doc = XmlDocument::Read(svg);
        EXPECT_EQ(doc.problem, "") << c.where;
        // Searches the raw SVG, because the parsed text has its references resolved and looks the
        // same either way.
        EXPECT_EQ(svg.find("<\"1\">"), std::string::npos) << c.where;
        bool found = false;
        // One element showing the whole string is enough, so the milestone's label may be neither
        // thinned out nor shortened here.
        for (const XmlElement* e : doc.WithClass(c.cls)) {
            found = found || e->text.find(shown) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.where;
    }
}

TEST(BalanceChart, ABrokenOrEmptyReportStillDrawsWithFiniteNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinity are set directly as values because JSON text cannot express them. 1e300 is
    // finite but far too large to draw, the idle span runs backwards, and other entries have the
    // wrong type or lack fields.
    json wild = WonRun();
    wild["gameSeconds"] = inf;
    wild["winSeconds"] = nan;
    wild["samples"][3] = {{"t", nan}, {"coins", -inf}, {"carried", "lots"}, {"level", 1e300}};
    wild["samples"][4] = {{"t", -20}, {"coins", nullptr}};
    wild["samples"][5] = 7;
    wild["milestones"][1] = {{"t", inf}, {"kind", 3}};
    wild["longestIdle"] = {{"from", 640}, {"to", 500}};
    wild["band"] = {{"winMinutes", {30, nan}}, {"longestIdleSeconds", "long"}};
    // The reports range from null through a run of no length to the damaged one. A duration of 0
    // matters because scaling by it directly would divide by zero.
    for (const json& report : {
             json(),
             json::array(),
             json::object(),
             json{{"version", 1},
                  {"result", "stuck"},
                  {"gameSeconds", 0},
                  {"samples", json::array()},
                  {"milestones", json::array()}},
             json{{"version", 1},
                  {"samples", {{{"t", 0}, {"coins", 0}, {"carried", 0}, {"level", 1}}}},
                  {"milestones", {{{"t", 0}, {"kind", "win"}, {"what", "at once"}}}},
                  {"longestIdle", {{"from", 0}, {"to", 0}, {"seconds", 0}}}},
             json{{"samples", "none"}, {"milestones", {1, "two", nullptr}}, {"band", 5}},
             wild,
         }) {
        const std::string svg = BalanceChartSvg(report);
        const XmlDocument doc = XmlDocument::Read(svg);
        EXPECT_EQ(doc.problem, "") << report;
        std::string lower = svg;
        // Lower case makes the search below catch every spelling, in text as well as attributes.
        // It works only while neither the reports nor the chart's own wording contain those
        // letters, as "info" would. tolower needs the unsigned char because negative values are
        // undefined.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_EQ(lower.find("nan"), std::string::npos) << report;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << report;
        for (const double d : AttributeNumbers(doc)) {
            // The bound lies far outside the 1200 by 600 picture and catches coordinates that are
            // finite but came from a value like 1e300.
            ASSERT_TRUE(std::isfinite(d) && std::abs(d) < 1e5) << d << " in " << report;
        }
        EXPECT_EQ(doc.WithClass("frame").size(), 2u) << report;
        EXPECT_EQ(doc.WithClass("title").size(), 1u) << report;
    }
}

TEST(BalanceChart, TheAxesCoverTheDataAndEveryPointStaysInItsFrame) {
    struct Case {
        double seconds;
        double coins;
        double carried;
        double level;
    };
    for (const Case& c : {Case{20.0, 3.0, 1.0, 1.0}, Case{934.5, 250.0, 40.0, 10.0},
                          Case{7200.0, 123456.0, 7.0, 37.0}, Case{61.0, 0.0, 0.0, 0.0}}) {
        json samples = json::array();
        for (int i = 0; i <= 10; ++i) {
            // Coins peak at the last sample and carried stones at the first, so both ends of the
            // time axis are tested against a frame's top.
            const double f = i / 10.0;
            samples.push_back({{"t", c.seconds * f},
                               {"coins", c.coins * f},
                               {"carried", c.carried * (1.0 - f)},
                               {"level", std::max(1.0, std::round(c.level * f))}});
        }
        const json report = {
            {"result", "time up"}, {"gameSeconds", c.seconds}, {"samples", samples}};
        const XmlDocument doc = Chart(report);
        const std::string where = "a run of " + std::to_string(c.seconds) + " s";
        EXPECT_GE(TopTick(doc, "coins"), c.coins) << where;
        EXPECT_GE(TopTick(doc, "carried"), c.carried) << where;
        EXPECT_GE(TopTick(doc, "level"), c.level) << where;
        EXPECT_GE(TopTick(doc, "time") * 60.0, c.seconds) << where;
        // For the 20 s run the axis must end before 20 * 2.5 + 60 = 110 s. The added minute is for
        // such short runs, where an axis of one minute is already three times the data.
        EXPECT_LT(TopTick(doc, "time") * 60.0, c.seconds * 2.5 + 60.0)
            << where << ": no wasted axis";
        const std::vector<Box> frames = Frames(doc);
        ASSERT_EQ(frames.size(), 2u);
        for (const auto& [name, frame] :
             {std::pair{"coins", frames[0]}, std::pair{"level", frames[0]},
              std::pair{"carried", frames[1]}}) {
            const std::vector<std::pair<double, double>> points = Series(doc, name);
            // The std::string makes this compare characters and not addresses. Eleven samples give
            // 2 * 11 - 1 = 21 step points.
            ASSERT_EQ(points.size(), name == std::string("level") ? 21u : 11u) << name;
            for (const auto& [x, y] : points) {
                EXPECT_TRUE(x >= frame.left && x <= frame.right && y >= frame.top &&
                            y <= frame.bottom)
                    << name << " point " << x << "," << y << " outside its frame, " << where;
            }
            // The strip's series is held to the same ticks as the plot's, so both frames must
            // share one time axis. The tolerance leaves room for rounded coordinates.
            EXPECT_NEAR(points.back().first, XOf(doc, c.seconds), 0.2) << name << ", " << where;
        }
        const std::vector<std::pair<double, double>> level = Series(doc, "level");
        for (std::size_t i = 1; i < level.size(); ++i) {
            EXPECT_TRUE(level[i].first == level[i - 1].first ||
                        level[i].second == level[i - 1].second)
                << "the level moves in steps, " << where;
        }
    }
}

TEST(BalanceChart, TheWinWindowAndTheLongestIdleAreShadedWhereTheyFall) {
    const XmlDocument doc = Chart(WonRun());
    const std::vector<Box> frames = Frames(doc);
    ASSERT_EQ(frames.size(), 2u);
    // The window, 12 to 30 minutes, runs past the end of a 16-minute axis: cut at the frame.
    for (const auto& [name, from, to] :
         {std::tuple{"win-window", XOf(doc, 720.0), frames[0].right},
          std::tuple{"longest-idle", XOf(doc, 500.0), XOf(doc, 640.0)}}) {
        const std::vector<const XmlElement*> shades = doc.WithClass(name);
        ASSERT_EQ(shades.size(), 2u) << name << ": over the plot and over the strip";
        // Both shades must cover the same x range, which keeps the strip aligned with the plot.
        for (const XmlElement* shade : shades) {
            EXPECT_NEAR(Attr(*shade, "x"), from, 0.2) << name;
            EXPECT_NEAR(Attr(*shade, "x") + Attr(*shade, "width"), to, 0.2) << name;
        }
    }
}

TEST(BalanceChart, CrowdedMilestonesKeepTheirMarkersWhileLabelsAreThinnedApart) {
    json report = WonRun();
    report["milestones"] = json::array();
    // The milestones are one second apart, from 100 s to 159 s, too close for a label each. The
    // win is last in time, so only its rank can earn it a label.
    for (int i = 0; i < 60; ++i) {
        report["milestones"].push_back({{"t", 100.0 + i},
                                        {"kind", i == 59 ? "win" : "purchase"},
                                        {"what", "PickaxeStrength " + std::to_string(i)}});
    }
    const XmlDocument doc = Chart(report);
    EXPECT_EQ(doc.WithClass("marker").size(), 60u);
    const std::vector<const XmlElement*> labels = doc.WithClass("label");
    ASSERT_FALSE(labels.empty());
    ASSERT_LT(labels.size(), 60u);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const XmlElement* l) {
        return l->text == "every jeweler served" || l->text == "PickaxeStrength 59";
    })) << "the win outranks the purchases";
    ASSERT_EQ(doc.WithClass("left-out").size(), 1u);
    // A find result of 0 means the note begins with the count: with 12 labels drawn it would start
    // with "48 of 60".
    EXPECT_EQ(
        doc.WithClass("left-out")[0]->text.find(std::to_string(60 - labels.size()) + " of 60"), 0u);
    for (const XmlElement* a : labels) {
        for (const XmlElement* b : labels) {
            // A shared y means a shared lane; labels in different lanes may overlap in x.
            if (a == b || Attr(*a, "y") != Attr(*b, "y")) {
                continue;
            }
            // An "end" anchor puts the text to the left of x: at x 300 a label 90 wide covers 210
            // to 300, otherwise 300 to 390.
            auto span = [](const XmlElement* l) {
                const double w = SvgTextWidth(l->text, Attr(*l, "font-size"));
                const double x = Attr(*l, "x");
                return l->attributes.at("text-anchor") == "end" ? std::pair{x - w, x}
                                                                : std::pair{x, x + w};
            };
            EXPECT_TRUE(span(a).second <= span(b).first || span(b).second <= span(a).first)
                << "'" << a->text << "' and '" << b->text << "' overlap";
        }
    }
}

}  // namespace
