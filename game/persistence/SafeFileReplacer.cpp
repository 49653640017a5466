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

std::filesystem::path SafeFileReplacer::TemporaryPath(const std::filesystem::path& target) {
    auto temporary = target;
    temporary += ".tmp";
    return temporary;
}

void SafeFileReplacer::Replace(const std::filesystem::path& target, std::string_view bytes) {
    const auto temporary = TemporaryPath(target);
    try {
        WriteTemporary(temporary, bytes);
        if (const auto error = files_.Rename(temporary, target)) {
            Fail("could not rename " + temporary.string() + " over the file", "rename", error);
        }
    } catch (const StoreError&) {
        files_.Remove(temporary);
        throw;
    }
    const auto dir =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    if (const auto error = files_.SyncDirectory(dir)) {
        Fail("the file was replaced but its directory " + dir.string() +
                 " could not be flushed to the disk",
             "flush the directory", error);
    }
}

void SafeFileReplacer::WriteTemporary(const std::filesystem::path& temporary,
                                      std::string_view bytes) {
    int handle = -1;
    auto error = files_.OpenForWrite(temporary, handle);
    if (error == std::errc::no_such_file_or_directory) {
        // The data directory is made by the first save, or again if it was removed.
        if (const auto made = files_.CreateDirectories(temporary.parent_path())) {
            Fail("could not create the directory " + temporary.parent_path().string(),
                 "create the directory", made);
        }
        error = files_.OpenForWrite(temporary, handle);
    }
    if (error) {
        Fail("could not create the temporary file " + temporary.string(), "open", error);
    }
    const char* step = nullptr;
    if ((error = files_.Write(handle, bytes))) {
        step = "write";
    } else if ((error = files_.Sync(handle))) {
        step = "flush the temporary file";
    }
    const auto closed = files_.Close(handle);
    if (!error && closed) {
        error = closed;
        step = "close";
    }
    if (error) {
        Fail("could not write the temporary file " + temporary.string(), step, error);
    }
}
