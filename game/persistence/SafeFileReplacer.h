#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class StoreFileSystem;

// Replaces a file's content so that a crash or a power cut at any moment leaves either the old
// content or the new, never a torn or empty file: the new content goes to a temporary file of
// its own in the same directory ("<file>.tmp-N", created exclusively, so that no other writer
// shares it), is flushed to the disk, renamed over the file, and the directory is flushed so
// that the rename itself lasts.
class SafeFileReplacer {
public:
    explicit SafeFileReplacer(StoreFileSystem& files) : files_(files) {}

    // The prefix of the temporary files of `target`, "<file name>.tmp-".
    static std::string TemporaryPrefix(const std::filesystem::path& target);

    // Throws StoreError (Write) naming the step that failed. A failure before the rename leaves
    // the target as it was and removes the temporary file.
    void Replace(const std::filesystem::path& target, std::string_view bytes);

private:
    std::filesystem::path CreateTemporary(const std::filesystem::path& target, int& handle);
    void WriteTemporary(const std::filesystem::path& temporary, int handle, std::string_view bytes);

    StoreFileSystem& files_;
};
