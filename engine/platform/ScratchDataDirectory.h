#pragma once

#include <filesystem>

namespace engine {

struct ReplayHeader;

// A fresh temporary data directory holding a recording's starting progress, used as the data
// directory while it lives and removed with everything the game wrote there; the player's own
// progress is never read or written by a replay. It is locked (flock) while it lives, so that a
// directory a killed replay left behind, which nothing holds, is removed when the next one is
// made. Throws std::runtime_error when it cannot be made.
class ScratchDataDirectory {
public:
    // The directories are named PREFIX followed by six random characters, in the system's
    // temporary directory.
    static constexpr const char* PREFIX = "gemisles-replay-";

    explicit ScratchDataDirectory(const ReplayHeader& header);
    ~ScratchDataDirectory();
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
    int lock_ = -1;
};

}  // namespace engine
