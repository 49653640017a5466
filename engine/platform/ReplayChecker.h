#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ReplayFile.h"

namespace engine {

class Runtime;

// Compares the state of a replayed game with the hashes its recording holds, frame by frame.
class ReplayChecker {
public:
    ReplayChecker(const Replay& replay, std::vector<std::string> unhashed)
        : checks_(replay.checks), unhashed_(std::move(unhashed)) {}

    // After `frame` has been stepped: when the recording checked it and the state differs,
    // what differs (the frame, its second of real time and the last frame that matched).
    std::optional<std::string> AfterStep(int frame, Runtime& runtime);

    // How many checks have matched.
    std::size_t checked() const { return next_; }

private:
    const std::vector<ReplayCheck>& checks_;
    std::vector<std::string> unhashed_;
    std::size_t next_ = 0;
};

}  // namespace engine
