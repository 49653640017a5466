#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class StoreFileSystem;

// Replaces a file's content so that a crash or a power cut at any moment leaves either the old
// content or the new, never a torn or empty file: the new content goes to a temporary file of
// its own in the same directory ("<file>.tmp-N", created exclusively, so that no other writer
// shares it), is flushed to the disk, renamed over the file, and the directory is flushed so
// that the rename itself lasts. The paths of a target are worked out once, at its first
// replacement, so that replacing it again allocates nothing.
class SafeFileReplacer {
public:
    explicit SafeFileReplacer(StoreFileSystem& files) : files_(files) {}

    // The prefix of the temporary files of `target`, "<file name>.tmp-".
    static std::string TemporaryPrefix(const std::filesystem::path& target);

    // Throws StoreError (Write) naming the step that failed. A failure before the rename leaves
    // the target as it was and removes the temporary file. Returns whether the target's
    // directory was missing and had to be made.
    bool Replace(const std::filesystem::path& target, std::string_view bytes);

private:
    void Aim(const std::filesystem::path& target);
    // The temporary file's handle; `madeDirectory` is set when the directory had to be made.
    int CreateTemporary(bool& madeDirectory);
    // Creates `temporary`; handles a missing directory by making it.
    std::error_code CreateAt(const std::filesystem::path& temporary, int& handle,
                             bool& madeDirectory);
    void WriteTemporary(int handle, std::string_view bytes);

    StoreFileSystem& files_;
    std::filesystem::path target_;
    std::filesystem::path directory_;  // "." for a target without one
    std::filesystem::path prefix_;     // the temporary files' paths less their number
    // "<file>.tmp-1", the temporary file unless one of an earlier run is in the way.
    std::filesystem::path firstTemporary_;
    std::filesystem::path otherTemporary_;
    const std::filesystem::path* temporary_ = &firstTemporary_;  // the one in use
};
