#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/AsideFiles.h"
#include "game/persistence/GzipCompressor.h"
#include "game/persistence/SafeFileReplacer.h"
#include "game/persistence/StoreContent.h"
#include "game/persistence/StoreWriter.h"

namespace engine {
class DataDirectoryLock;
}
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
//
// A save encodes a snapshot of the file's content in the frame and hands it to a StoreWriter,
// which compresses and writes it on a thread of its own on the desktop (the process-wide store)
// or at once. Loading, resetting and the saves that move a damaged file aside or refuse an
// unusable path wait for their write, as Flush does. Only the frame's thread calls the store.
class PreferenceStore final : private StoreWriter::Target {
public:
    // The process-wide store of the data directory, holding the directory's lock for the rest
    // of the process; throws engine::DataDirectoryBusy when another process holds it. The game's
    // data directory is fixed for the process, so it has one store; a test or tool that points
    // the data directory elsewhere gets a fresh store there, which loads its file anew.
    static PreferenceStore& Instance();
    // The store Instance() returned last, or null when it has not been called: what a run has
    // saved through.
    static PreferenceStore* Taken();
    // The file system of the process-wide stores made from now on (of a data directory not used
    // before); null for the machine's own, the default. For tests that watch every write.
    static void UseFileSystem(StoreFileSystem* files);

    PreferenceStore(std::filesystem::path directory, StoreFileSystem& files,
                    StoreWriter::Mode mode = StoreWriter::Mode::InFrame);
    // Writes the snapshots still waiting.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Values stored under a key. Reading a key that is absent, holds no value or holds a value
    // of another kind returns the default. Setting only changes the map, not the file.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    void SetInt(std::string_view key, std::int32_t value);
    bool GetBool(std::string_view key, bool defaultValue);
    void SetBool(std::string_view key, bool value);
    bool HasKey(std::string_view key);

    // Writes the whole file, replacing it safely: at once (InFrame) or by the writer's thread,
    // which takes the snapshot made now. A failed write is logged, leaves the previous file as
    // it was and makes this call (InFrame) or the next Save or Flush return false; the map is
    // unchanged either way. Every snapshot is traced as {"kind": "save", "keys": [...]}, the
    // keys whose values changed since the last one, in map order; one written in the frame only
    // once it is on the disk.
    bool Save();
    // Waits until every snapshot taken is written and logs the failures not yet logged. Returns
    // whether the file holds the newest snapshot: the progress is saved. Quitting, losing focus
    // and the store commands flush before they go on.
    bool Flush();
    // Saves that failed in this process, and the first failure's message ("" for none).
    int FailedSaves() const { return failedSaves_; }
    const std::string& FirstSaveFailure() const { return firstSaveFailure_; }
    // The directory's lock, taken again when a save has to make the directory anew (it was
    // removed, lock file and all, while the game ran).
    void KeepLock(engine::DataDirectoryLock& lock) { lock_ = &lock; }

    // Starts the saved progress again: the file, if there is one, is moved aside (AsideFiles)
    // without being read, and the empty map is written at once. Returns false, logged, when the
    // file could not be moved aside or the new one written; `aside` is where the file went.
    bool Reset(std::optional<std::filesystem::path>& aside);

    // With save false, turns automatic saving off and stops the periodic save. With save true,
    // turns it on and, for an interval above 0, saves every interval seconds of real time.
    void AutoSave(bool save, float interval);
    // Drives the periodic save: the host reports the real (unscaled) time that has passed.
    void AdvanceRealTime(double seconds);
    // The save made when the game ends, which writes only while automatic saving is on; then
    // flushes.
    void Shutdown();

    // What the store holds, for tools and traces.
    const StoreEntries& Entries();
    std::int64_t Stamp();
    const std::filesystem::path& FilePath() const { return path_; }

private:
    // Flushes every process-wide store: what the window asks for when the game loses focus.
    static void FlushInstances();

    void Store(std::string_view key, StoreValue value);
    void EnsureLoaded();
    void Load();
    void RemoveLeftoverTemporaries();
    void SetAsideAndReset(const StoreError& failure);
    // Takes a snapshot for the writer; with `wait`, returns once it is written.
    bool Write(bool wait);
    // Compresses a snapshot of the content and replaces the file with it.
    bool WriteSnapshot(std::string_view content) override;
    // The save over a file that could not be read or a path that cannot be used, in the frame.
    bool WriteOverDamaged(std::string_view content);
    void ReplaceDamaged(std::string_view bytes);
    // Logs what the writer reports; false when a write failed.
    bool TakeReport();
    void Failed(const StoreError& failure);
    void TraceWrite();

    static std::vector<std::unique_ptr<PreferenceStore>>* instances_;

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
    // The file's content as of the last save, uncompressed: the frame's part of a save.
    std::string snapshot_;
    // Compresses and holds the bytes of the file: the writer's work, or the frame's after a
    // flush.
    GzipCompressor compressor_;
    std::string file_;
    StoreContent content_;
    std::vector<bool> changedSinceWrite_;  // by entry index
    bool loaded_ = false;
    bool autoSave_ = true;
    double saveInterval_ = 0;
    double sinceSave_ = 0;
    engine::DataDirectoryLock* lock_ = nullptr;
    int failedSaves_ = 0;
    std::string firstSaveFailure_;
    // Whether the newest snapshot written in the frame is on the disk; empty once the newest
    // went to the writer.
    std::optional<bool> savedInFrame_;
    // Last, so that it ends first: it may still be writing through the members above.
    StoreWriter writer_;
};
