/*
 * Detects a replaced store file by comparing stat results, and decodes it on request. Changed
 * remembers what it saw, so it reports each difference once; Decode leaves that memory alone.
 */
#include "game/autopilot/StoreFileWatch.h"

#include <sys/stat.h>

#include "game/persistence/PosixStoreFileSystem.h"
#include "game/persistence/StoreDecoder.h"
#include "game/persistence/StoreError.h"

bool StoreFileWatch::Changed() {
    struct stat info {};
    Identity now;
    // When stat fails, now keeps its size of -1, which no real file has, so a file that vanishes
    // or appears also counts as a change.
    if (::stat(path_.c_str(), &info) == 0) {
        now = {static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
               static_cast<std::int64_t>(info.st_ctim.tv_sec),
               static_cast<std::int64_t>(info.st_ctim.tv_nsec)};
    }
    const bool changed = !last_ || *last_ != now;
    last_ = now;
    return changed;
}

std::optional<StoreContent> StoreFileWatch::Decode(std::string& why) const {
    PosixStoreFileSystem files;
    std::string bytes;
    if (const auto error = files.ReadFile(path_, bytes)) {
        why = "cannot be read: " + error.message();
        return std::nullopt;
    }
    StoreContent content;
    try {
        StoreDecoder::DecodeFile(bytes, content);
    } catch (const StoreError& failure) {
        // The reason reads as the failure, its cause if there is one, then the place.
        why = std::string("does not decode: ") + failure.what();
        if (!failure.Cause().empty()) {
            why += ": " + failure.Cause();
        }
        why += ", " + failure.Where();
        return std::nullopt;
    }
    return content;
}
