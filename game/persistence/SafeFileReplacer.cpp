/*
 * Swaps in new file content by way of a temporary file. Replace creates the file under a free
 * number, writes, flushes and closes it, and only then renames it over the target and flushes the
 * directory. Each failing step goes through Fail, which throws a StoreError carrying the step's
 * name and the system's message.
 */
#include "game/persistence/SafeFileReplacer.h"

#include <system_error>

#include "game/persistence/StoreError.h"
#include "game/persistence/StoreFileSystem.h"

namespace {

[[noreturn]] void Fail(const std::string& message, const char* step, std::error_code error) {
    throw StoreError(StoreError::Kind::Write, message, std::string("at save: ") + step,
                     error.message());
}

}  // namespace

std::string SafeFileReplacer::TemporaryPrefix(const std::filesystem::path& target) {
    return target.filename().string() + ".tmp-";
}

void SafeFileReplacer::Replace(const std::filesystem::path& target, std::string_view bytes) {
    int handle = -1;
    const auto temporary = CreateTemporary(target, handle);
    try {
        WriteTemporary(temporary, handle, bytes);
        if (const auto error = files_.Rename(temporary, target)) {
            Fail("could not rename " + temporary.string() + " over the file", "rename", error);
        }
    } catch (const StoreError&) {
        // The result is ignored, so that the caller sees the failure that caused the clean-up.
        files_.Remove(temporary);
        throw;
    }
    const auto dir =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    // This lies outside the try block because the temporary file no longer exists under its old
    // name. A failure here is still thrown, though the target already holds the new content.
    if (const auto error = files_.SyncDirectory(dir)) {
        Fail("the file was replaced but its directory " + dir.string() +
                 " could not be flushed to the disk",
             "flush the directory", error);
    }
}

std::filesystem::path SafeFileReplacer::CreateTemporary(const std::filesystem::path& target,
                                                        int& handle) {
    // The lowest free number, so that the same directory gives the same name on every run.
    constexpr int MOST_TRIES = 1000;
    const auto prefix = target.parent_path() / TemporaryPrefix(target);
    std::error_code error;
    for (int n = 1; n <= MOST_TRIES; ++n) {
        const auto temporary = std::filesystem::path(prefix.string() + std::to_string(n));
        error = files_.CreateExclusive(temporary, handle);
        if (error == std::errc::no_such_file_or_directory) {
            // The data directory is made by the first save, or again if it was removed.
            if (const auto made = files_.CreateDirectories(temporary.parent_path())) {
                Fail("could not create the directory " + temporary.parent_path().string(),
                     "create the directory", made);
            }
            // The second attempt may itself find the name taken; it then falls through to the next
            // number like the first.
            error = files_.CreateExclusive(temporary, handle);
        }
        if (!error) {
            return temporary;
        }
        // A taken name is the one error that continues the loop: if .tmp-1 exists, .tmp-2 is
        // tried.
        if (error != std::errc::file_exists) {
            Fail("could not create the temporary file " + temporary.string(), "open", error);
        }
    }
    Fail("could not create a temporary file: " + prefix.string() + "1 to " +
             std::to_string(MOST_TRIES) + " all exist",
         "open", error);
}

void SafeFileReplacer::WriteTemporary(const std::filesystem::path& temporary, int handle,
                                      std::string_view bytes) {
    const char* step = nullptr;
    std::error_code error;
    if ((error = files_.Write(handle, bytes))) {
        step = "write";
    } else if ((error = files_.Sync(handle))) {
        step = "flush the temporary file";
    }
    // Closed whatever happened before, so the descriptor is not leaked. An earlier write or flush
    // error is the one reported; a close error counts only when there was none.
    const auto closed = files_.Close(handle);
    if (!error && closed) {
        error = closed;
        step = "close";
    }
    if (error) {
        Fail("could not write the temporary file " + temporary.string(), step, error);
    }
}
