#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/AsideFiles.h"
#include "game/persistence/SafeFileReplacer.h"
#include "game/persistence/StoreContent.h"
#include "game/persistence/StoreEncoder.h"

class StoreError;
class StoreFileSystem;

// The typed key-value store that holds the game's saved progress, mirrored to the file
// Lumra17.so in a directory (a symbolic link there is saved through to its target). Keys are
// lower-cased; the map keeps the order in which keys were first stored, which is the order of
// the file. The first operation loads the file: a missing file is written at once with the empty
// map; a file that is not a store file is moved aside (AsideFiles) and replaced by an empty one;
// a store file that cannot be read is logged and left as it is while the store goes on with an
// empty map, and is moved aside just before the first save writes over it. A path that is not a
// regular file (a folder, FIFO or device) is logged and never saved over. The store expects to
// be the directory's only writer: the process-wide one holds the directory's lock.
class PreferenceStore {
public:
    // The process-wide store of the data directory, holding the directory's lock for the rest
    // of the process; throws engine::DataDirectoryBusy when another process holds it. The game's
    // data directory is fixed for the process, so it has one store; a test or tool that points
    // the data directory elsewhere gets a fresh store there, which loads its file anew.
    static PreferenceStore& Instance();

    PreferenceStore(std::filesystem::path directory, StoreFileSystem& files);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Values stored under a key. Reading a key that is absent, holds no value or holds a value
    // of another kind returns the default. Setting only changes the map, not the file.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    void SetInt(std::string_view key, std::int32_t value);
    bool GetBool(std::string_view key, bool defaultValue);
    void SetBool(std::string_view key, bool value);
    bool HasKey(std::string_view key);

    // Writes the whole file now, replacing it safely. On failure it logs the failure, leaves the
    // previous file as it was and returns false; the map is unchanged either way. Every write of
    // the file is traced as {"kind": "save", "keys": [...]}, the keys whose values changed since
    // the last write, in map order.
    bool Save();

    // Starts the saved progress again: the file, if there is one, is moved aside (AsideFiles)
    // without being read, and the empty map is written at once. Returns false, logged, when the
    // file could not be moved aside or the new one written; `aside` is where the file went.
    bool Reset(std::optional<std::filesystem::path>& aside);

    // With save false, turns automatic saving off and stops the periodic save. With save true,
    // turns it on and, for an interval above 0, saves every interval seconds of real time.
    void AutoSave(bool save, float interval);
    // Drives the periodic save: the host reports the real (unscaled) time that has passed.
    void AdvanceRealTime(double seconds);
    // The save made when the process ends; it writes only while automatic saving is on.
    void Shutdown();

    // What the store holds, for tools and traces.
    const StoreEntries& Entries();
    std::int64_t Stamp();
    const std::filesystem::path& FilePath() const { return path_; }

private:
    void Store(std::string_view key, StoreValue value);
    void EnsureLoaded();
    void Load();
    void RemoveLeftoverTemporaries();
    void SetAsideAndReset(const StoreError& failure);
    bool Write();
    void Replace(std::string_view bytes);
    void TraceWrite();

    std::filesystem::path path_;
    // The file the path names once symbolic links are followed: what is read and replaced.
    std::filesystem::path target_;
    StoreFileSystem& files_;
    SafeFileReplacer replacer_;
    AsideFiles asideFiles_;
    // Why the file could not be used when it was loaded: it is moved aside before the next save.
    std::optional<std::string> unreadFile_;
    // Why the path cannot be saved over (not a regular file); every save fails while it holds.
    std::optional<std::string> unusablePath_;
    StoreEncoder encoder_;
    StoreContent content_;
    std::vector<bool> changedSinceWrite_;  // by entry index
    bool loaded_ = false;
    bool autoSave_ = true;
    double saveInterval_ = 0;
    double sinceSave_ = 0;
};
