#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The file operations the store makes, behind an interface so that tests can make any of them
// fail. Every operation reports failure as an operating-system error code.
class StoreFileSystem {
public:
    using Path = std::filesystem::path;

    virtual ~StoreFileSystem() = default;

    // The whole content of a regular file of at most StoreFormat::CONTENT_LIMIT bytes;
    // no_such_file_or_directory when there is none, an engine::FileRefusal when it is not a
    // regular file or is larger.
    virtual std::error_code ReadFile(const Path& path, std::string& out) = 0;
    virtual bool Exists(const Path& path) = 0;
    // The names of the entries of a directory, in no particular order.
    virtual std::error_code ListDirectory(const Path& dir, std::vector<std::string>& names) = 0;
    virtual std::error_code CreateDirectories(const Path& dir) = 0;

    // Creates a new file for writing, failing with file_exists if there is one at `path`; the
    // handle stays valid until Close.
    virtual std::error_code CreateExclusive(const Path& path, int& handle) = 0;
    // Writes all of `bytes`, or fails.
    virtual std::error_code Write(int handle, std::string_view bytes) = 0;
    // Flushes the file's content to the disk.
    virtual std::error_code Sync(int handle) = 0;
    virtual std::error_code Close(int handle) = 0;

    // Moves `from` over `to` in one step, replacing any file at `to`.
    virtual std::error_code Rename(const Path& from, const Path& to) = 0;
    // Flushes a directory's entries (a rename into it) to the disk.
    virtual std::error_code SyncDirectory(const Path& dir) = 0;
    // Removes a file; removing a file that does not exist succeeds.
    virtual std::error_code Remove(const Path& path) = 0;
};
