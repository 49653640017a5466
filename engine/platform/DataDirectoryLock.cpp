/*
 * Holds an flock on a file for as long as its descriptor stays open. The constructor and Retake
 * both go through Take, which returns true either with the lock held or with fd_ at -1 when
 * locking is impossible, so success alone does not prove ownership. On false it leaves the
 * descriptor open: the caller reads the holder's id through it, then closes it and resets fd_.
 */
#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    // A failed read gives -1 and counts as an empty holder.
    std::string holder(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.pop_back();
    }
    return holder;
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& dir,
                                     std::chrono::milliseconds wait)
    : file_(dir / FILE_NAME) {
    // The error is not checked here; if the directory is missing, the open in Take fails and
    // warns.
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (!Take(wait)) {
        const auto holder = HolderOf(fd_);
        ::close(fd_);
        fd_ = -1;
        throw DataDirectoryBusy("the data directory " + dir.string() +
                                " is in use by another gemisles process" +
                                (holder.empty() ? std::string() : " (process " + holder + ")") +
                                ": only one game or store command at a time may use it");
    }
}

void DataDirectoryLock::Retake() {
    struct stat now {};
    struct stat held {};
    // A descriptor still refers to its file after deletion, so inode and device are compared with
    // what the path names now.
    if (fd_ != -1 && ::stat(file_.c_str(), &now) == 0 && ::fstat(fd_, &held) == 0 &&
        now.st_ino == held.st_ino && now.st_dev == held.st_dev) {
        return;  // still the file it locked
    }
    if (fd_ != -1) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!Take(std::chrono::milliseconds(0))) {
        Log::Warning("The data directory " + file_.parent_path().string() +
                     " was made anew and another process (" + HolderOf(fd_) +
                     ") holds its lock by now");
        ::close(fd_);
        fd_ = -1;
    }
}

bool DataDirectoryLock::Take(std::chrono::milliseconds wait) {
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ == -1) {
        Log::Warning("Could not make the lock file " + file_.string() + " (" +
                     std::strerror(errno) + "); going on without it");
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Tries before checking the deadline, so a wait of 0 still makes one attempt; 25 ms allows
    // tries at roughly 0, 10, 20 and 30 ms.
    while (::flock(fd_, LOCK_EX | LOCK_NB) == -1) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            Log::Warning("Could not lock " + file_.string() + " (" + std::strerror(errno) +
                         "); going on without the lock");
            ::close(fd_);
            fd_ = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto pid = std::to_string(::getpid()) + "\n";
    // Truncating first matters for shorter ids: writing 789 over 123456 would otherwise leave 56
    // on a second line.
    if (::ftruncate(fd_, 0) == -1 || ::pwrite(fd_, pid.data(), pid.size(), 0) == -1) {
        Log::Warning("Could not write the process id into the lock file " + file_.string());
    }
    return true;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ != -1) {
        ::close(fd_);
    }
}

}  // namespace engine
