#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Notices when one of a few files changes on disk, cheaply enough to be asked every frame: it
// looks at the files' modification times and sizes at most once every POLL_INTERVAL of the
// caller's clock, and allocates nothing once it is watching. A change is reported once the files
// have stood still, so that a file an editor is still writing is not taken half-written: at the
// look that finds it when each file changed since the look before was last written SETTLED ago or
// more by the file system's clock, else at the next look that finds them unchanged. A file that
// goes missing counts as changed too.
class SceneWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration POLL_INTERVAL = std::chrono::milliseconds(250);
    static constexpr std::chrono::milliseconds SETTLED{100};

    // Watches `files` as they stand now (a missing one as missing), which were read from
    // `readSince` on: a file written since then may have changed after it was read, and is taken
    // as changed. What was watched before is forgotten.
    void Watch(std::vector<std::filesystem::path> files, Clock::time_point now,
               std::filesystem::file_time_type readSince);
    // Whether the files have changed since they were last taken as they stand (by Watch or by the
    // last true answer) and stood still since: true once per change.
    bool Changed(Clock::time_point now);

    const std::vector<std::filesystem::path>& files() const { return files_; }

private:
    struct Stamp {
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
        bool exists = false;
        bool operator==(const Stamp&) const = default;
    };
    void Look(std::vector<Stamp>& into) const;
    // Whether every file of this look is as the last look found it or was written SETTLED ago.
    bool StoodStill() const;

    std::vector<std::filesystem::path> files_;
    // As the files stood when last taken, at the last look, and at this look.
    std::vector<Stamp> taken_;
    std::vector<Stamp> lastLook_;
    std::vector<Stamp> look_;
    Clock::time_point nextLook_{};
};

}  // namespace engine
