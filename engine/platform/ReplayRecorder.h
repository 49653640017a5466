#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/ReplayFile.h"

namespace engine {

class Input;
class Runtime;

// Records a game as it is played, for `gemisles replay`: made before the scene loads, it copies
// the saved progress the game is about to read; then each frame's step and input before the step
// and, after it, the state's hash at every whole second of real time and at the last frame.
class ReplayRecorder {
public:
    // Throws std::runtime_error when the file cannot be written.
    ReplayRecorder(const std::filesystem::path& file, const std::filesystem::path& scene,
                   std::uint64_t seed, RecordingSetup setup);

    void BeforeStep(double dt, const Input& input);
    void AfterStep(Runtime& runtime);
    // Hashes the last frame unless it was just hashed and closes the file; whether it was all
    // written.
    bool Finish(Runtime& runtime);

private:
    void Check(Runtime& runtime);

    RecordingSetup setup_;
    std::optional<ReplayWriter> writer_;
    int frames_ = 0;
    int lastChecked_ = 0;
    double nextCheck_ = 1.0;
};

// The progress file's bytes in the data directory, when it is a regular file.
std::optional<std::string> ReadProgress(const std::string& progressFile);

}  // namespace engine
