#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/RecordedInput.h"

// zlib's gzip stream.
struct gzFile_s;

namespace engine {

// What a recording needs to know of the game: the file of its saved progress in the data
// directory (copied into the recording so that a replay starts from the same progress), and the
// members of the state (JSON pointers) that name places on this machine rather than game state,
// which the state hash leaves out.
struct RecordingSetup {
    std::string progressFile;
    std::vector<std::string> unhashedState;
};

// How a recording starts: the scene, the seed of the random source and the saved progress.
struct ReplayHeader {
    static constexpr int VERSION = 1;
    std::filesystem::path scene;
    std::uint64_t seed = 1;
    std::string progressFile;
    // The progress file's bytes; none when the data directory held no progress.
    std::optional<std::string> progress;
};

struct ReplayFrame {
    double dt = 0.0;
    RecordedInput input;
};

// The state's hash after a frame, at `realTime` seconds of real time.
struct ReplayCheck {
    int frame = 0;
    double realTime = 0.0;
    std::uint64_t hash = 0;
};

// A file that is not a whole replay this game reads; the message names the file and the line.
class ReplayFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a recording as its frames happen. Throws std::runtime_error when the file cannot be
// opened; a write that fails shows in Close.
class ReplayWriter {
public:
    ReplayWriter(const std::filesystem::path& file, const ReplayHeader& header);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void Frame(double dt, const RecordedInput& input);
    void Check(const ReplayCheck& check);
    // Writes the end line and closes the file; whether everything was written.
    bool Close(int frames);

private:
    void Line(const std::string& text);

    ::gzFile_s* file_ = nullptr;
    bool failed_ = false;
    RecordedInput previous_;
};

}  // namespace engine
