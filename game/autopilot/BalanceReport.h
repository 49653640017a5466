#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class Autopilot;

// The pace a world is tuned for, written next to its scene as <scene>.balance (JSON; not named
// .json, so that nothing takes it for a scene):
//   {"winMinutes": [12, 30], "longestIdleSeconds": 240}
// A run from a fresh start should win within the window and never go longer than the bound
// without a milestone. The file is read as scene files are (no repeated keys, no number beyond
// a double, no unknown member); the minutes are 0 to 1440 and the seconds 0 to 86400 (a day).
struct BalanceBand {
    double winMinutes[2] = {0.0, 0.0};
    double longestIdleSeconds = 0.0;

    // The band beside `scene`, or nullopt when it has none. Throws std::runtime_error naming the
    // file and the JSON path of what is wrong with it (or why the file cannot be read).
    static std::optional<BalanceBand> Beside(const std::filesystem::path& scene);
    static std::filesystem::path FileBeside(const std::filesystem::path& scene);
};

// The balance report of a finished run (version 1): the outcome, the milestones, the samples,
// the longest idle stretch and, when the scene has a band and the run began from a fresh start,
// whether it kept to the band.
nlohmann::json BalanceReport(const Autopilot& bot, const std::string& scene, std::uint64_t seed,
                             const std::optional<BalanceBand>& band);
