/*
 * Hashes the replayed state and compares it with a recorded check, remembering the last match so
 * that a difference can be narrowed to a span of frames.
 */
#include "engine/platform/ReplayChecker.h"

#include <cstdio>

#include "engine/platform/StateHash.h"

namespace engine {

std::optional<std::string> ReplayChecker::Compare(const ReplayCheck& check, Runtime& runtime) {
    const std::uint64_t hash = StateHash(runtime, unhashed_);
    if (hash == check.hash) {
        // Only a match moves these two; after a difference they still describe the last good
        // check.
        ++checked_;
        lastMatched_ = check.frame;
        return std::nullopt;
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "the state differs at frame %d (second %.3f of real time): recorded %016llx, "
                  "replayed %016llx; ",
                  check.frame, check.realTime, static_cast<unsigned long long>(check.hash),
                  static_cast<unsigned long long>(hash));
    std::string message = text;
    // lastMatched_ means nothing until one check has matched.
    if (checked_ == 0) {
        message += "the first check of the recording";
    } else {
        message += "it last matched at frame " + std::to_string(lastMatched_);
    }
    return message;
}

}  // namespace engine
