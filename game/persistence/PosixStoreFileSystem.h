/*
 * Implements StoreFileSystem over plain file descriptors, which the object does not keep track of.
 * A descriptor from CreateExclusive belongs to the caller, who passes it to Write and Sync and
 * must end with Close, also after a failure.
 */
#pragma once

#include "game/persistence/StoreFileSystem.h"

// The store's file operations on a POSIX system, retrying calls that a signal interrupts.
class PosixStoreFileSystem final : public StoreFileSystem {
public:
    std::error_code ReadFile(const Path& path, std::string& out) override;
    bool Exists(const Path& path) override;
    std::error_code ListDirectory(const Path& dir, std::vector<std::string>& names) override;
    std::error_code CreateDirectories(const Path& dir) override;
    // On failure, handle is set to -1.
    std::error_code CreateExclusive(const Path& path, int& handle) override;
    std::error_code Write(int handle, std::string_view bytes) override;
    std::error_code Sync(int handle) override;
    std::error_code Close(int handle) override;
    std::error_code Rename(const Path& from, const Path& to) override;
    std::error_code SyncDirectory(const Path& dir) override;
    std::error_code Remove(const Path& path) override;
};
