#pragma once

#include <filesystem>

namespace engine {

struct ReplayHeader;

// A fresh temporary data directory holding a recording's starting progress, used as the data
// directory while it lives and removed with everything the game wrote there; the player's own
// progress is never read or written by a replay. Throws std::runtime_error when it cannot be
// made.
class ScratchDataDirectory {
public:
    explicit ScratchDataDirectory(const ReplayHeader& header);
    ~ScratchDataDirectory();
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

}  // namespace engine
