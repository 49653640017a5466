/*
 * Walks through the recording's checks in step with the replayed game and hashes the state only at
 * frames that have one. A match moves on to the next check, while a mismatch stays where it is.
 * Frames must be passed in rising order without gaps: once a checked frame is skipped, no later
 * check is reached.
 */
#include "engine/platform/ReplayChecker.h"

#include <cstdio>

#include "engine/platform/StateHash.h"

namespace engine {

std::optional<std::string> ReplayChecker::AfterStep(int frame, Runtime& runtime) {
    if (next_ >= checks_.size() || checks_[next_].frame != frame) {
        return std::nullopt;
    }
    const ReplayCheck& check = checks_[next_];
    const std::uint64_t hash = StateHash(runtime, unhashed_);
    if (hash == check.hash) {
        ++next_;
        return std::nullopt;
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "the state differs at frame %d (second %.3f of real time): recorded %016llx, "
                  "replayed %016llx; ",
                  frame, check.realTime, static_cast<unsigned long long>(check.hash),
                  static_cast<unsigned long long>(hash));
    std::string message = text;
    // Only after a match is there an earlier check to name; at zero, next_ - 1 would wrap around.
    if (next_ == 0) {
        message += "the first check of the recording";
    } else {
        message += "it last matched at frame " + std::to_string(checks_[next_ - 1].frame);
    }
    return message;
}

}  // namespace engine
