#pragma once

#include <filesystem>
#include <string_view>

class StoreFileSystem;

// Replaces a file's content so that a crash or a power cut at any moment leaves either the old
// content or the new, never a torn or empty file: the new content goes to a temporary file in
// the same directory, is flushed to the disk, renamed over the file, and the directory is
// flushed so that the rename itself lasts.
class SafeFileReplacer {
public:
    explicit SafeFileReplacer(StoreFileSystem& files) : files_(files) {}

    // The temporary file that a replacement of `target` writes first.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);

    // Throws StoreError (Write) naming the step that failed. A failure before the rename leaves
    // the target as it was and removes the temporary file.
    void Replace(const std::filesystem::path& target, std::string_view bytes);

private:
    void WriteTemporary(const std::filesystem::path& temporary, std::string_view bytes);

    StoreFileSystem& files_;
};
