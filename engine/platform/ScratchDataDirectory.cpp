#include "engine/platform/ScratchDataDirectory.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/ReplayFile.h"

namespace engine {

ScratchDataDirectory::ScratchDataDirectory(const ReplayHeader& header)
    : previous_(DataDirectory::Get()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gemisles-replay-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary data directory in " +
                                 std::filesystem::temp_directory_path().string());
    }
    dir_ = pattern;
    if (header.progress) {
        std::ofstream out(dir_ / header.progressFile, std::ios::binary);
        out.write(header.progress->data(), static_cast<std::streamsize>(header.progress->size()));
        if (!out.flush()) {
            std::filesystem::remove_all(dir_);
            throw std::runtime_error("cannot write the recorded progress to " + dir_.string());
        }
    }
    DataDirectory::Override(dir_);
}

ScratchDataDirectory::~ScratchDataDirectory() {
    // No save may still be under way into the directory, or it would make it again.
    DataDirectory::FlushWrites();
    DataDirectory::Override(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace engine
