#pragma once

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/StoreFileSystem.h"

// A disk in memory that is cut off from power after every operation that changes it: at each
// of those boundaries it works out what the store file would hold after a restart, under three
// ways a disk may lose what was not flushed, and checks it against the snapshots the store
// handed to it. What may survive a cut:
// - Everything: the disk had written all it was given.
// - Flushed only: file contents as of their last flush, directory entries as of the directory's
//   last flush.
// - Entries, not contents: directory entries as they stood, file contents as of their last
//   flush (a file system that orders its metadata but not the data).
// The check: once the writer has finished replacing the file with a snapshot (it goes on to the
// next one only then), every image holds that snapshot or the one it holds now, the one being
// written when the power went: never an older one, an empty or torn file, or none.
class PowerCutDisk final : public StoreFileSystem {
public:
    struct Tally {
        long boundaries = 0;    // moments the power was cut
        long images = 0;        // crash images checked (three a boundary)
        long inFlight = 0;      // images holding the snapshot being written
        long acknowledged = 0;  // images holding the last finished one
        long replaced = 0;      // snapshots acknowledged
        long failures = 0;
        std::string firstFailure;
    };

    explicit PowerCutDisk(Path storeFile) : storeFile_(std::move(storeFile)) {}

    Tally tally() {
        const std::lock_guard lock(mutex_);
        return tally_;
    }

    std::error_code ReadFile(const Path& path, std::string& out) override {
        const std::lock_guard lock(mutex_);
        const auto found = names_.find(path.string());
        if (found == names_.end()) {
            return {ENOENT, std::generic_category()};
        }
        out = inodes_[found->second].data;
        return {};
    }
    bool Exists(const Path& path) override {
        const std::lock_guard lock(mutex_);
        return names_.contains(path.string()) || path == storeFile_.parent_path();
    }
    std::error_code ListDirectory(const Path& dir, std::vector<std::string>& names) override {
        const std::lock_guard lock(mutex_);
        names.clear();
        for (const auto& [name, inode] : names_) {
            if (Path(name).parent_path() == dir) {
                names.push_back(Path(name).filename().string());
            }
        }
        return {};
    }
    std::error_code CreateDirectories(const Path&) override { return {}; }
    std::error_code CreateExclusive(const Path& path, int& handle) override {
        const std::lock_guard lock(mutex_);
        if (names_.contains(path.string())) {
            return {EEXIST, std::generic_category()};
        }
        inodes_.push_back({});
        names_[path.string()] = inodes_.size() - 1;
        handle = static_cast<int>(inodes_.size() - 1);
        Cut();
        return {};
    }
    std::error_code Write(int handle, std::string_view bytes) override {
        const std::lock_guard lock(mutex_);
        // The writer takes a snapshot once it is done with the one before, which it has then
        // acknowledged (its replacement returned).
        if (held_) {
            acknowledged_ = std::move(held_);
            ++tally_.replaced;
        }
        held_ = std::string(bytes);
        std::string& data = inodes_[static_cast<std::size_t>(handle)].data;
        // A write reaches the disk in pieces: the power may go between any two.
        const std::size_t half = bytes.size() / 2;
        data.append(bytes.substr(0, half));
        Cut();
        data.append(bytes.substr(half));
        Cut();
        return {};
    }
    std::error_code Sync(int handle) override {
        const std::lock_guard lock(mutex_);
        Inode& inode = inodes_[static_cast<std::size_t>(handle)];
        inode.durable = inode.data;
        Cut();
        return {};
    }
    std::error_code Close(int) override { return {}; }
    std::error_code Rename(const Path& from, const Path& to) override {
        const std::lock_guard lock(mutex_);
        const auto found = names_.find(from.string());
        if (found == names_.end()) {
            return {ENOENT, std::generic_category()};
        }
        const std::size_t inode = found->second;
        names_.erase(found);
        names_[to.string()] = inode;
        Cut();
        return {};
    }
    std::error_code SyncDirectory(const Path&) override {
        const std::lock_guard lock(mutex_);
        durableNames_ = names_;
        Cut();
        return {};
    }
    std::error_code Remove(const Path& path) override {
        const std::lock_guard lock(mutex_);
        names_.erase(path.string());
        Cut();
        return {};
    }

private:
    struct Inode {
        std::string data;
        std::string durable;
    };
    using Names = std::map<std::string, std::size_t>;

    // The power goes now: the store file of each disk model, as a restart would find it.
    void Cut() {
        ++tally_.boundaries;
        Check("everything survives", names_, false);
        Check("flushed only", durableNames_, true);
        Check("entries, not contents", names_, true);
    }

    void Check(const char* model, const Names& names, bool flushedContent) {
        ++tally_.images;
        const auto found = names.find(storeFile_.string());
        if (found == names.end()) {
            if (acknowledged_) {
                Fail(model, "no store file");
            }
            return;
        }
        const Inode& inode = inodes_[found->second];
        const std::string& image = flushedContent ? inode.durable : inode.data;
        if (acknowledged_ && image == *acknowledged_) {
            ++tally_.acknowledged;
        } else if (held_ && image == *held_) {
            ++tally_.inFlight;
        } else {
            Fail(model, acknowledged_ ? "a file of " + std::to_string(image.size()) +
                                            " bytes that is neither the last snapshot written "
                                            "nor the one in flight"
                                      : "a file before the first snapshot was written");
        }
    }

    void Fail(const char* model, const std::string& what) {
        if (tally_.failures++ == 0) {
            tally_.firstFailure = std::string(model) + ", after " +
                                  std::to_string(tally_.replaced) + " replacements: " + what;
        }
    }

    Path storeFile_;
    std::mutex mutex_;
    std::vector<Inode> inodes_;
    Names names_;
    Names durableNames_;
    std::optional<std::string> acknowledged_;  // the last snapshot the writer finished
    std::optional<std::string> held_;          // the one it holds: being written
    Tally tally_;
};
