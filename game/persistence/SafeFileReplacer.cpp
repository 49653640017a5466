/*
 * Writes new content beside the target and renames it into place, so a reader of the target's path
 * never meets half-written bytes. Replace drives the steps in a fixed order: create the temporary
 * file, write, flush and close it, rename it, then flush the directory. The path members are
 * shared by these steps and stay valid until a different target is given. Each failed step ends in
 * Fail, which throws a StoreError naming it.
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

bool SafeFileReplacer::Replace(const std::filesystem::path& target, std::string_view bytes) {
    // An empty target_ means no paths have been worked out yet, so the first call aims even if it
    // is given an empty path.
    if (target.native() != target_.native() || target_.empty()) {
        Aim(target);
    }
    bool madeDirectory = false;
    // Stays outside the try: when creation fails, temporary_ may name a file that belongs to
    // another run, which the handler below would delete.
    const int handle = CreateTemporary(madeDirectory);
    try {
        WriteTemporary(handle, bytes);
        if (const auto error = files_.Rename(*temporary_, target_)) {
            Fail("could not rename " + temporary_->string() + " over the file", "rename", error);
        }
    } catch (const StoreError&) {
        // The result of the removal is dropped, so the caller gets the error that stopped the
        // save.
        files_.Remove(*temporary_);
        throw;
    }
    // By now the new content is under the target's name and the temporary name is gone, so a
    // failure here reports but undoes nothing.
    if (const auto error = files_.SyncDirectory(directory_)) {
        Fail("the file was replaced but its directory " + directory_.string() +
                 " could not be flushed to the disk",
             "flush the directory", error);
    }
    return madeDirectory;
}

void SafeFileReplacer::Aim(const std::filesystem::path& target) {
    target_ = target;
    // For "a.dat" the directory is "." while the prefix stays "a.dat.tmp-"; for "data/a.dat" they
    // are "data" and "data/a.dat.tmp-".
    directory_ = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    prefix_ = target.parent_path() / TemporaryPrefix(target);
    firstTemporary_ = prefix_.string() + "1";
}

int SafeFileReplacer::CreateTemporary(bool& madeDirectory) {
    int handle = -1;
    temporary_ = &firstTemporary_;
    auto error = CreateAt(firstTemporary_, handle, madeDirectory);
    if (!error) {
        return handle;
    }
    // The lowest free number, so that the same directory gives the same name on every run.
    constexpr int MOST_TRIES = 1000;
    // Only a name already taken moves on to the next number; any other error ends the search at
    // once and is reported below.
    for (int n = 2; n <= MOST_TRIES && error == std::errc::file_exists; ++n) {
        otherTemporary_ = prefix_.string() + std::to_string(n);
        temporary_ = &otherTemporary_;
        error = CreateAt(otherTemporary_, handle, madeDirectory);
        if (!error) {
            return handle;
        }
    }
    if (error != std::errc::file_exists) {
        Fail("could not create the temporary file " + temporary_->string(), "open", error);
    }
    Fail("could not create a temporary file: " + prefix_.string() + "1 to " +
             std::to_string(MOST_TRIES) + " all exist",
         "open", error);
}

std::error_code SafeFileReplacer::CreateAt(const std::filesystem::path& temporary, int& handle,
                                           bool& madeDirectory) {
    auto error = files_.CreateExclusive(temporary, handle);
    if (error == std::errc::no_such_file_or_directory) {
        // The data directory is made by the first save, or again if it was removed.
        if (const auto made = files_.CreateDirectories(directory_)) {
            Fail("could not create the directory " + directory_.string(), "create the directory",
                 made);
        }
        madeDirectory = true;
        // Tried once more only; a second failure goes back to the caller as it is.
        error = files_.CreateExclusive(temporary, handle);
    }
    return error;
}

void SafeFileReplacer::WriteTemporary(int handle, std::string_view bytes) {
    const char* step = nullptr;
    std::error_code error;
    if ((error = files_.Write(handle, bytes))) {
        step = "write";
    } else if ((error = files_.Sync(handle))) {
        step = "flush the temporary file";
    }
    // Closed even after a failed write or flush, so the handle does not leak; the earlier error is
    // then the one reported.
    const auto closed = files_.Close(handle);
    if (!error && closed) {
        error = closed;
        step = "close";
    }
    if (error) {
        Fail("could not write the temporary file " + temporary_->string(), step, error);
    }
}
