#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// What the balance chart draws, read from a balance report (version 1) that may lack any part: a
// missing, mistyped or non-finite value reads as absent, times are clamped to [0, a year] and
// counts to [0, a trillion], samples are put in time order.
struct ChartRun {
    struct Sample {
        double t = 0.0;
        double coins = 0.0;
        double carried = 0.0;
        double level = 0.0;
    };
    struct Milestone {
        double t = 0.0;
        std::string kind;
        std::string what;
    };
    struct Span {
        double from = 0.0;
        double to = 0.0;
    };

    std::string scene;
    std::string seed;  // empty when the report has none
    std::string result;
    std::string stuck;  // why a stuck run stopped, when it says
    double gameSeconds = 0.0;
    std::optional<double> winSeconds;
    std::vector<Sample> samples;
    std::vector<Milestone> milestones;
    std::optional<Span> longestIdle;
    std::optional<Span> winWindow;  // in seconds
    std::optional<double> idleAllowed;
    std::optional<bool> withinBand;

    static ChartRun Read(const nlohmann::json& report);

    // The latest time anything in the run happened: the end of the x axis before rounding.
    double LastSecond() const;
};
