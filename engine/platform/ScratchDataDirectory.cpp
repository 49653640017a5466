#include "engine/platform/ScratchDataDirectory.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/ReplayFile.h"

namespace engine {
namespace {

// An empty directory this young may be one another replay has just made and not yet locked.
constexpr auto SETTLING = std::chrono::seconds(60);

bool JustMade(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const auto age = std::filesystem::file_time_type::clock::now() - entry.last_write_time(error);
    return !error && age < SETTLING && std::filesystem::is_empty(entry.path(), error);
}

// Removes the directories of replays that ended without removing their own (killed): those
// that no process holds locked.
void RemoveLeftDirectories(const std::filesystem::path& temp) {
    std::error_code error;
    try {
        for (const auto& entry : std::filesystem::directory_iterator(temp, error)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(ScratchDataDirectory::PREFIX) || entry.is_symlink(error) ||
                !entry.is_directory(error) || JustMade(entry)) {
                continue;
            }
            const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) {
                continue;
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                std::filesystem::remove_all(entry.path(), error);
            }
            ::close(fd);
        }
    } catch (const std::filesystem::filesystem_error&) {
        // A listing that fails part way leaves the rest for the next replay.
    }
}

}  // namespace

ScratchDataDirectory::ScratchDataDirectory(const ReplayHeader& header)
    : previous_(DataDirectory::Get()) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    RemoveLeftDirectories(temp);
    std::string pattern = temp / (std::string(PREFIX) + "XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary data directory in " + temp.string() +
                                 ": " + std::strerror(errno));
    }
    dir_ = pattern;
    lock_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock_ >= 0) {
        ::flock(lock_, LOCK_EX | LOCK_NB);
    }
    if (header.progress) {
        const std::filesystem::path file = dir_ / header.progressFile;
        std::ofstream out(file, std::ios::binary);
        out.write(header.progress->data(), static_cast<std::streamsize>(header.progress->size()));
        if (!out.flush()) {
            const std::string reason = std::strerror(errno);
            ::close(lock_);
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
            throw std::runtime_error("cannot write the recorded progress to " + file.string() +
                                     ": " + reason);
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
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

}  // namespace engine
