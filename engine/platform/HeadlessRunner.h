#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ReplayFile.h"

namespace engine::scene {
class DataOverrides;
class Registry;
}  // namespace engine::scene

namespace engine {

class FrameDriver;
class Runtime;

// What `gemisles sim` runs: a scene at a fixed step with no window and no sound device, driven by
// a script of timed inputs, writing a trace and a summary of the final state. Real time advances
// by the fixed step too and nothing reads a clock, so a seed and a script give the same bytes.
struct HeadlessOptions {
    // The longest run, about 46 hours of game time at the default step: a mistyped length or a
    // tiny step is refused rather than run for hours (or, overflowing, not at all).
    static constexpr int MAX_FRAMES = 10'000'000;

    std::filesystem::path scene;
    std::uint64_t seed = 1;
    double dt = 1.0 / 60.0;
    // The drawable the UI lays out for, in pixels: a phone held upright, which a desktop's display
    // also holds, so that `play --replay` of a headless recording shows it as it ran.
    glm::ivec2 screen{540, 960};
    // How long to run: exactly one, frames from 0 to MAX_FRAMES, or seconds that make no more
    // frames at dt.
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> script;
    // "-" for standard output, otherwise a file path.
    std::optional<std::string> trace;
    bool state = false;
    // Where to record the run for `gemisles replay`, and what the recording needs of the game.
    std::optional<std::filesystem::path> record;
    RecordingSetup recording;
    // Values set in place of what the scene and project files hold (not owned; none when null).
    scene::DataOverrides* overrides = nullptr;
    // Who else plays or watches each frame (not owned), after the script's inputs are applied.
    std::vector<FrameDriver*> drivers;
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(const scene::Registry& registry);
    ~HeadlessRunner();

    // Runs to the end; returns the process exit status: 0, 1 for a bad scene or script, a game
    // error or a trace that could not be written, 2 for bad options. Problems go to `err`, a
    // line each for the command to introduce, the state to `out`. A script's presses are checked
    // against the scene before the game starts, so a bad script leaves the saved progress
    // untouched.
    int Run(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

    // The summary of the game's state: frames, times, and what every state reporter adds.
    static nlohmann::json State(Runtime& runtime);

private:
    const scene::Registry& registry_;
};

}  // namespace engine
