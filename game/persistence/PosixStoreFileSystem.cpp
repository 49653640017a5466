/*
 * Carries out the store's file operations with POSIX calls and std::filesystem, and hands failures
 * back as error codes instead of exceptions of its own. A file is written by CreateExclusive,
 * Write, Sync and Close on one descriptor, then Rename puts it in place and SyncDirectory makes
 * the new name last.
 */
#include "game/persistence/PosixStoreFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/core/RegularFile.h"
#include "game/persistence/StoreFormat.h"

namespace {

// Must be called straight after the failing call, because a later one may overwrite errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

template <class Call>
auto RetryInterrupted(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR) {
        result = call();
    }
    return result;
}

}  // namespace

// The code is either a system error or one of the engine's refusals; PreferenceStore tells them
// apart by category.
std::error_code PosixStoreFileSystem::ReadFile(const Path& path, std::string& out) {
    try {
        out = engine::ReadRegularFile(path, StoreFormat::CONTENT_LIMIT, "store file");
    } catch (const engine::FileReadError& e) {
        return e.code();
    }
    return {};
}

// lstat does not follow links, so a link whose target is missing still counts as existing.
bool PosixStoreFileSystem::Exists(const Path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::error_code PosixStoreFileSystem::ListDirectory(const Path& dir,
                                                    std::vector<std::string>& names) {
    names.clear();
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    return error;
}

std::error_code PosixStoreFileSystem::CreateDirectories(const Path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return error;
}

// O_EXCL makes an existing name fail with file_exists, which SafeFileReplacer takes as the sign to
// try the next number.
std::error_code PosixStoreFileSystem::CreateExclusive(const Path& path, int& handle) {
    handle = RetryInterrupted(
        [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); });
    return handle == -1 ? LastError() : std::error_code{};
}

std::error_code PosixStoreFileSystem::Write(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto wrote =
            RetryInterrupted([&] { return ::write(handle, bytes.data(), bytes.size()); });
        if (wrote == -1) {
            return LastError();
        }
        // write may take only part of the bytes: if 4 of 10 are taken, the loop goes on with the
        // other 6.
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return {};
}

std::error_code PosixStoreFileSystem::Sync(int handle) {
    return RetryInterrupted([&] { return ::fdatasync(handle); }) == -1 ? LastError()
                                                                       : std::error_code{};
}

std::error_code PosixStoreFileSystem::Close(int handle) {
    // A close interrupted by a signal has still released the descriptor: never retry it.
    return ::close(handle) == -1 && errno != EINTR ? LastError() : std::error_code{};
}

std::error_code PosixStoreFileSystem::Rename(const Path& from, const Path& to) {
    return ::rename(from.c_str(), to.c_str()) == -1 ? LastError() : std::error_code{};
}

std::error_code PosixStoreFileSystem::SyncDirectory(const Path& dir) {
    const int fd =
        RetryInterrupted([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd == -1) {
        return LastError();
    }
    // The error is read before the descriptor is closed, since close may change errno.
    const auto error =
        RetryInterrupted([&] { return ::fsync(fd); }) == -1 ? LastError() : std::error_code{};
    ::close(fd);
    return error;
}

// A file that is already gone counts as removed.
std::error_code PosixStoreFileSystem::Remove(const Path& path) {
    return ::unlink(path.c_str()) == -1 && errno != ENOENT ? LastError() : std::error_code{};
}
