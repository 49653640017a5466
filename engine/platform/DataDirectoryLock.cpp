/*
 * Holds an flock on a file in the data directory for the object's lifetime. The constructor tries
 * for the lock until a deadline, then writes its process id into the file, where a process that
 * times out reads it for its error message. Once constructed, an fd_ of -1 means that no lock is
 * held.
 */
#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The holder's process id as it wrote it, or "" when it has not written it yet.
std::string HolderOf(int fd) {
    char text[32] = {};
    const auto got = ::pread(fd, text, sizeof text - 1, 0);
    std::string holder(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.pop_back();
    }
    return holder;
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& dir,
                                     std::chrono::milliseconds wait) {
    const auto file = dir / FILE_NAME;
    std::error_code made;
    // The error is dropped because a directory that is still missing makes the open below fail,
    // and that logs the warning.
    std::filesystem::create_directories(dir, made);
    // Opened without O_TRUNC, since the file may hold another process's id. O_CLOEXEC keeps the
    // lock from living on in a program this process executes.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ == -1) {
        Log::Warning("Could not make the lock file " + file.string() + " (" + std::strerror(errno) +
                     "); going on without it");
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) == -1) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            Log::Warning("Could not lock " + file.string() + " (" + std::strerror(errno) +
                         "); going on without the lock");
            ::close(fd_);
            fd_ = -1;
            return;
        }
        // Checked only after a failed try, so a wait of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) {
            // Read before the descriptor closes; the close is done by hand because a throwing
            // constructor runs no destructor.
            const auto holder = HolderOf(fd_);
            ::close(fd_);
            fd_ = -1;
            throw DataDirectoryBusy("the data directory " + dir.string() +
                                    " is in use by another gemisles process" +
                                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                                    ": only one game or store command at a time may use it");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or 87 written over 12345 would leave stray digits behind it. A failure here
    // costs only the id, not the lock.
    if (::ftruncate(fd_, 0) == -1 || ::pwrite(fd_, pid.data(), pid.size(), 0) == -1) {
        Log::Warning("Could not write the process id into the lock file " + file.string());
    }
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ != -1) {
        ::close(fd_);
    }
}

}  // namespace engine
