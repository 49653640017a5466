#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Another process holds the lock of the data directory.
class DataDirectoryBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The advisory lock that makes one process at a time the writer of a data directory: the game
// and every command that saves hold it while they run. It is the file gemisles.lock in the
// directory, locked with flock and holding the holder's process id; the system releases it when
// the holder ends, however it ends.
class DataDirectoryLock {
public:
    static constexpr const char* FILE_NAME = "gemisles.lock";

    // Takes the lock, making the directory if it is missing, and waits up to `wait` for a holder
    // that is about to finish. Throws DataDirectoryBusy naming the directory and the holder when
    // it stays taken. Where no lock file can be made (a read-only directory) the process goes on
    // without one, with a warning: it cannot save there either.
    DataDirectoryLock(const std::filesystem::path& dir, std::chrono::milliseconds wait);
    ~DataDirectoryLock();

    // Takes the lock again where its file is gone: the directory was removed while the process
    // ran and has been made anew. Does not wait; a warning when another process holds it by now
    // or no lock file can be made.
    void Retake();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    // Opens and locks the lock file, waiting up to `wait`; false, with fd_ -1, when another
    // process holds it then.
    bool Take(std::chrono::milliseconds wait);

    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace engine
