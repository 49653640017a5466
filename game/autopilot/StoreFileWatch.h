#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/persistence/StoreContent.h"

// Watches the store file for a new version and decodes each one: the game replaces the file on
// every save, so a look at the file's identity (inode, size, change time) each frame is enough,
// and the file is read only when it has changed.
class StoreFileWatch {
public:
    explicit StoreFileWatch(std::string path) : path_(std::move(path)) {}

    // Whether the file is another one since the last call (true on the first).
    bool Changed();
    // Reads and decodes the file; nullopt, with the reason in `why`, when it cannot be read or
    // does not decode.
    std::optional<StoreContent> Decode(std::string& why) const;

    const std::string& path() const { return path_; }

private:
    struct Identity {
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };

    std::string path_;
    std::optional<Identity> last_;
};
