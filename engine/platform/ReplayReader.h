#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/platform/ReplayFile.h"
#include "engine/platform/ReplayLines.h"

namespace engine {

// One frame of a recording as it is replayed: its step and input, and the hash the recording
// checked after it, if it did.
struct ReplayStep {
    ReplayFrame frame;
    std::optional<ReplayCheck> check;
};

// Reads a recording (docs/replay.md) as it is replayed, a frame at a time: memory holds the
// header and one line, whatever the length of the recording. Every problem throws
// ReplayFileError naming the file and the line: a line that is no JSON object, a repeated key,
// nesting deeper than the data files allow, a member of the wrong kind or out of its range, a
// line out of order, more than MAX_FRAMES frames, lines after the end, and ReplayLines' own.
class ReplayReader {
public:
    // The header holds the progress file's bytes in hexadecimal; every other line is short.
    static constexpr std::size_t MAX_HEADER_BYTES = std::size_t{64} << 20;
    static constexpr std::size_t MAX_LINE_BYTES = 4096;
    // As many as the headless runner runs (about 46 hours at 60 a second).
    static constexpr int MAX_FRAMES = 10'000'000;

    // Opens the file and reads its header.
    explicit ReplayReader(const std::filesystem::path& file);

    const ReplayHeader& header() const { return header_; }
    // The next frame, or nullopt after the end line, once the file has been read to its end and
    // found whole.
    std::optional<ReplayStep> Next();
    // Whether the end line has been read: no frame follows.
    bool ended() const { return ended_; }

private:
    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void CutShort() const;
    const nlohmann::json& Member(const char* name) const;
    // Reads the next line as a JSON object into `line_`; false at the end of the data.
    bool ReadLine(std::size_t limit, const char* what);
    void Header();
    ReplayFrame Frame();
    ReplayCheck Check();
    // The end line, and after it nothing but the end of the data.
    void End();

    ReplayLines lines_;
    std::string text_;
    nlohmann::json line_;
    ReplayHeader header_;
    RecordedInput previous_;
    // A line read ahead of the frame before it, not yet taken.
    bool ahead_ = false;
    int frames_ = 0;
    int lastChecked_ = 0;
    bool ended_ = false;
};

}  // namespace engine
