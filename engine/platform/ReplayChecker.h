#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ReplayFile.h"

namespace engine {

class Runtime;

// Compares the state of a replayed game with the hashes its recording holds, check by check.
class ReplayChecker {
public:
    explicit ReplayChecker(std::vector<std::string> unhashed) : unhashed_(std::move(unhashed)) {}

    // After the frame `check` was recorded for has been stepped: when the state differs, what
    // differs (the frame, its second of real time and the last frame that matched).
    std::optional<std::string> Compare(const ReplayCheck& check, Runtime& runtime);

    // How many checks have matched.
    std::size_t checked() const { return checked_; }

private:
    std::vector<std::string> unhashed_;
    std::size_t checked_ = 0;
    int lastMatched_ = 0;
};

}  // namespace engine
