#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "engine/platform/ReplayFile.h"

namespace engine::scene {
class Registry;
}

namespace engine {

struct ReplayOptions {
    std::filesystem::path file;
    // Another copy of the recorded scene, for a recording made on another machine.
    std::optional<std::filesystem::path> scene;
    bool state = false;
    RecordingSetup setup;
};

// What `gemisles replay` runs: a recording played again headless, frame by frame through the
// Runtime as `gemisles sim` steps it, from its seed and its starting progress (in a temporary
// data directory), its state checked against the recorded hashes.
class ReplayRunner {
public:
    static constexpr int DIFFERS = 3;

    explicit ReplayRunner(const scene::Registry& registry) : registry_(registry) {}

    // 0 when every check matches, DIFFERS at the first that does not, 1 for a file that is no
    // whole recording (found as the replay reaches the fault), one that holds no check, or a
    // game that fails to start or raises an error. The summary (and the state, if asked for)
    // goes to `out`; problems go to `err`, each a line naming the file, for the command to
    // introduce.
    int Run(const ReplayOptions& options, std::ostream& out, std::ostream& err);

private:
    const scene::Registry& registry_;
};

}  // namespace engine
