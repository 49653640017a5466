/*
 * Keeps the saved progress in memory and moves it to and from one compressed file. The first
 * access loads the file, and what the load finds decides how later saves go: normally a snapshot
 * is encoded in the frame and submitted to the writer, which calls back into WriteSnapshot, while
 * a file or path that could not be used sends the save through WriteOverDamaged in the frame. The
 * compressor and the byte buffer serve both paths, so the frame flushes the writer before it
 * touches them. Write failures reach the caller through TakeReport and Failed, which log and count
 * them.
 */
#include "game/persistence/PreferenceStore.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Trace.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataDirectoryLock.h"
#include "game/persistence/KeyCase.h"
#include "game/persistence/NumberedSibling.h"
#include "game/persistence/PosixStoreFileSystem.h"
#include "game/persistence/StoreDecoder.h"
#include "game/persistence/StoreEncoder.h"
#include "game/persistence/StoreError.h"

namespace {

void LogFailure(std::string_view headline, const std::filesystem::path& path,
                const StoreError& failure) {
    engine::Log::Error(std::string(headline) + path.string());
    engine::Log::Error(failure.what());
    if (!failure.Cause().empty()) {
        engine::Log::Error(failure.Cause());
    }
    engine::Log::Error(failure.Where());
}

// The file a path names once symbolic links are followed, the last of them possibly missing.
std::filesystem::path FollowLinks(std::filesystem::path path) {
    constexpr int MOST_LINKS = 40;  // as the system follows them
    std::error_code error;
    for (int i = 0; i < MOST_LINKS && std::filesystem::is_symlink(path, error); ++i) {
        const auto target = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        // A relative target counts from the folder of the link, not from the working directory:
        // /data/a pointing to ../b becomes /data/../b. A missing file is no symbolic link, so the
        // loop ends there and its path is still returned.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The file system of the process-wide stores made from now on.
StoreFileSystem*& ChosenFileSystem() {
    static PosixStoreFileSystem machine;
    static StoreFileSystem* chosen = &machine;
    return chosen;
}

// TooLarge is left out because such a file is still a regular one: Load then marks it as unread,
// to be moved aside at the next save, instead of blocking saves altogether.
bool IsRefusal(std::error_code error) {
    return error.category() == engine::FileRefusalCategory() &&
           error != engine::FileRefusal::TooLarge;
}

}  // namespace

// Points at the list inside Instance() once a store exists, so that Taken and FlushInstances can
// look at the stores without creating one.
std::vector<std::unique_ptr<PreferenceStore>>* PreferenceStore::instances_ = nullptr;

PreferenceStore& PreferenceStore::Instance() {
    // Long enough for a store command beside this one to finish its save; a running game holds
    // the lock for longer and is refused.
    constexpr std::chrono::seconds LOCK_WAIT{2};
    // Chosen before the statics below are made, so that the machine's file system outlives
    // the stores' last writes.
    StoreFileSystem& files = *ChosenFileSystem();
    static std::filesystem::path directory;
    // Stores of earlier directories stay alive: whoever took one may still hold it. So do the
    // locks, one per directory however it is spelled; they are made first so that they end
    // last, after the stores' last writes.
    static std::map<std::filesystem::path, std::unique_ptr<engine::DataDirectoryLock>> locks;
    // Held by pointer, so that references handed out earlier stay valid when the list grows.
    static std::vector<std::unique_ptr<PreferenceStore>> stores;
    if (auto current = engine::DataDirectory::Get(); stores.empty() || current != directory) {
        if (stores.empty()) {
            engine::DataDirectory::OnFlushWrites(&FlushInstances);
        }
        std::error_code error;
        // The canonical path is the key, so that two spellings of one directory find the same lock
        // instead of the process competing with itself.
        auto key = std::filesystem::weakly_canonical(current, error);
        auto held = locks.find(key);
        if (held == locks.end()) {
            auto lock = std::make_unique<engine::DataDirectoryLock>(current, LOCK_WAIT);
            // Made now if it was missing, so that it has its final spelling.
            key = std::filesystem::weakly_canonical(current, error);
            held = locks.emplace(std::move(key), std::move(lock)).first;
        }
        // Recorded only once the lock is held: if taking it throws, the old directory and stores
        // stand and the next call tries again.
        directory = std::move(current);
        stores.push_back(
            std::make_unique<PreferenceStore>(directory, files, StoreWriter::PlatformMode()));
        stores.back()->KeepLock(*held->second);
        instances_ = &stores;
    }
    return *stores.back();
}

void PreferenceStore::UseFileSystem(StoreFileSystem* files) {
    // Filled on the first call, before the choice below is changed, so it keeps the default file
    // system that a later null brings back.
    static StoreFileSystem* const machine = ChosenFileSystem();
    ChosenFileSystem() = files != nullptr ? files : machine;
}

PreferenceStore* PreferenceStore::Taken() {
    // The pointer is set only after a store was added, and stores are not removed, so a non-null
    // list has a last element.
    return instances_ != nullptr ? instances_->back().get() : nullptr;
}

void PreferenceStore::FlushInstances() {
    if (instances_ != nullptr) {
        for (const auto& store : *instances_) {
            store->Flush();
        }
    }
}

// Nothing is loaded here, and target_ stays empty until Load or Reset follows the links of path_.
PreferenceStore::PreferenceStore(std::filesystem::path directory, StoreFileSystem& files,
                                 StoreWriter::Mode mode)
    : path_(std::move(directory) / StoreFormat::FileName()),
      files_(files),
      replacer_(files),
      asideFiles_(files),
      writer_(*this, mode) {
    snapshot_.reserve(StoreWriter::SNAPSHOT_ROOM);
    file_.reserve(StoreWriter::SNAPSHOT_ROOM);
}

PreferenceStore::~PreferenceStore() {
    // Done in the body, while every member is still alive, because the waiting writes call back
    // into WriteSnapshot and use the compressor, buffer and replacer.
    writer_.Flush();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    EnsureLoaded();
    const StoreValue* value = content_.entries.Find(LowerCaseKey(key));
    // The kind is checked first because a Bool also keeps its value in `number`: without the check
    // a stored true would read as the integer 1.
    return value && value->kind == StoreValue::Kind::Int ? value->number : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    EnsureLoaded();
    Store(key, StoreValue::Int(value));
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) {
    EnsureLoaded();
    const StoreValue* value = content_.entries.Find(LowerCaseKey(key));
    return value && value->kind == StoreValue::Kind::Bool ? value->number != 0 : defaultValue;
}

void PreferenceStore::SetBool(std::string_view key, bool value) {
    EnsureLoaded();
    Store(key, StoreValue::Bool(value));
}

bool PreferenceStore::HasKey(std::string_view key) {
    EnsureLoaded();
    // Looks at presence alone, whatever the kind, so a key can exist while GetInt or GetBool still
    // returns the default for it.
    return content_.entries.Find(LowerCaseKey(key)) != nullptr;
}

bool PreferenceStore::Save() {
    EnsureLoaded();
    // With the threaded writer, true means that no failure has been reported so far, not that this
    // snapshot is on the disk; Flush answers that.
    return Write(false);
}

bool PreferenceStore::Flush() {
    writer_.Flush();
    // Earlier failures are logged here; the newest snapshot's write alone decides.
    TakeReport();
    // A save made by WriteOverDamaged never passes through the writer, whose own answer would then
    // concern an older snapshot, so savedInFrame_ takes precedence when it is set.
    return savedInFrame_.value_or(writer_.NewestWritten());
}

bool PreferenceStore::Reset(std::optional<std::filesystem::path>& aside) {
    // The writer may still be replacing the file that is about to be moved.
    Flush();
    // Marks the store as loaded without reading, so that no later access loads a file over the
    // emptied map.
    loaded_ = true;
    target_ = FollowLinks(path_);
    content_ = StoreContent{};
    // With both reasons cleared, the Write at the end takes the ordinary path through the writer.
    unreadFile_.reset();
    unusablePath_.reset();
    aside.reset();
    if (files_.Exists(target_)) {
        // Only a store file is moved: a link may lead anywhere, to a device or a folder.
        std::error_code error;
        if (!std::filesystem::is_regular_file(target_, error)) {
            LogFailure("An error occured whilst serializing the file ", path_,
                       StoreError(StoreError::Kind::Write,
                                  target_.string() + " is not a regular file; nothing is moved",
                                  "at reset: check the file"));
            return false;
        }
        std::filesystem::path moved;
        if (const auto error = asideFiles_.MoveAside(target_, moved)) {
            LogFailure("An error occured whilst serializing the file ", path_,
                       StoreError(StoreError::Kind::Write, "could not move the file aside",
                                  "at reset: move the file aside", error.message()));
            return false;
        }
        aside = std::move(moved);
    }
    // Waits for the write. The Flush at the top has already collected earlier failures, so the
    // result speaks for this write alone.
    return Write(true);
}

void PreferenceStore::AutoSave(bool save, float interval) {
    EnsureLoaded();
    autoSave_ = save;
    // An interval of 0 or less turns off only the periodic save: AutoSave(true, 0) still leaves
    // the save at Shutdown in force.
    saveInterval_ = save && interval > 0 ? interval : 0;
    sinceSave_ = 0;
}

void PreferenceStore::AdvanceRealTime(double seconds) {
    if (!autoSave_ || saveInterval_ <= 0) {
        return;
    }
    sinceSave_ += seconds;
    if (sinceSave_ >= saveInterval_) {
        // Restarts from zero rather than keeping the remainder: with an interval of 30, one step
        // of 75 seconds gives a single save, and the next comes after 30 more seconds.
        sinceSave_ = 0;
        Write(false);
    }
}

void PreferenceStore::Shutdown() {
    // A store that was never accessed is not loaded and written merely because the game ends.
    if (loaded_ && autoSave_) {
        Write(false);
    }
    Flush();
}

const StoreEntries& PreferenceStore::Entries() {
    EnsureLoaded();
    return content_.entries;
}

std::int64_t PreferenceStore::Stamp() {
    EnsureLoaded();
    return content_.stamp;
}

void PreferenceStore::Store(std::string_view key, StoreValue value) {
    const auto [index, changed] = content_.entries.Set(LowerCaseKey(key), std::move(value));
    if (changed) {
        // The flags grow as needed: a change at index 4 with no flags yet makes five, the first
        // four false. Storing an unchanged value sets no flag, so the key stays out of the next
        // trace.
        if (index >= changedSinceWrite_.size()) {
            changedSinceWrite_.resize(index + 1);
        }
        changedSinceWrite_[index] = true;
    }
}

void PreferenceStore::EnsureLoaded() {
    if (!loaded_) {
        // Set before the attempt, so that a load that goes wrong is not repeated by the next
        // access.
        loaded_ = true;
        Load();
    }
}

void PreferenceStore::Load() {
    target_ = FollowLinks(path_);
    // Comes before the first write of this store, so no temporary file of its own can be among
    // those removed.
    RemoveLeftoverTemporaries();
    std::string file;
    if (const auto error = files_.ReadFile(target_, file)) {
        if (error == std::errc::no_such_file_or_directory) {
            // A missing file is a normal first start and not logged as an error; the empty map is
            // written before the first access goes on.
            Write(true);
            return;
        }
        LogFailure("An error occured whilst deserializing the file ", path_,
                   StoreError(StoreError::Kind::Read, "could not read the file",
                              "at load: read the file", error.message()));
        if (IsRefusal(error)) {
            // Keeps WriteOverDamaged from ever moving or replacing what is at this path; each save
            // fails until a Reset clears the reason.
            unusablePath_ = error.message();
            engine::Log::Warning(
                "The saved progress starts from the defaults and is not saved "
                "until " +
                target_.string() + " is a regular file or is removed");
            return;
        }
        unreadFile_ = error.message();
    } else {
        try {
            StoreDecoder::DecodeFile(file, content_);
            return;
        } catch (const StoreError& failure) {
            // Only a format failure proves the bytes are no store file. Other failures, such as
            // content over the size limit, leave the file in place until a save has to replace it.
            if (failure.GetKind() == StoreError::Kind::Format) {
                SetAsideAndReset(failure);
                return;
            }
            LogFailure("An error occured whilst deserializing the file ", path_, failure);
            unreadFile_ = failure.what();
        }
    }
    engine::Log::Warning("The saved progress starts from the defaults; the file " +
                         target_.string() +
                         " is kept as it is and moved aside before the "
                         "next save");
}

void PreferenceStore::RemoveLeftoverTemporaries() {
    // A temporary file is only left behind by a save that was cut off before its rename: the
    // directory has one writer, and it is this store.
    const auto dir =
        target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path();
    std::vector<std::string> names;
    if (files_.ListDirectory(dir, names)) {
        return;  // no directory yet: nothing left over
    }
    const auto prefix = SafeFileReplacer::TemporaryPrefix(target_);
    for (const auto& name : names) {
        // Only a plain number without a leading zero after the prefix counts, so a file ending in
        // "old" or "07" is left alone.
        if (NumberedSibling(name, prefix)) {
            const auto leftover = target_.parent_path() / name;
            if (const auto error = files_.Remove(leftover)) {
                engine::Log::Warning("Could not remove the leftover file " + leftover.string() +
                                     ": " + error.message());
            }
        }
    }
}

void PreferenceStore::SetAsideAndReset(const StoreError& failure) {
    // The damaged file is kept beside the new one so that it can still be recovered by hand.
    const auto reason = failure.Cause().empty() ? std::string(failure.what()) : failure.Cause();
    std::filesystem::path aside;
    if (const auto error = asideFiles_.MoveAside(target_, aside)) {
        LogFailure("An error occured whilst deserializing the file ", path_,
                   StoreError(StoreError::Kind::Read,
                              std::string(failure.what()) + " (" + reason +
                                  ") and it could not be moved aside",
                              "at load: move the file aside", error.message()));
        // The damaged file is still in place, so it is treated like an unread one: the next save
        // tries again to move it aside before writing.
        unreadFile_ = reason;
        return;
    }
    engine::Log::Warning("The file " + path_.string() + " was not in the correct format (" +
                         reason + "); it was moved aside as " + aside.string() +
                         " and the saved progress starts again from the defaults");
    // Drops whatever the decoder may have filled in before it failed.
    content_ = StoreContent{};
    Write(true);
}

bool PreferenceStore::Write(bool wait) {
    StoreEncoder::EncodeContent(content_.stamp, content_.entries, snapshot_);
    if (unreadFile_ || unusablePath_) {
        return WriteOverDamaged(snapshot_);
    }
    // Hands the question of whether the newest snapshot is saved back to the writer, which Flush
    // asks when this is empty.
    savedInFrame_.reset();
    writer_.Submit(snapshot_);
    const bool waited = wait || writer_.mode() == StoreWriter::Mode::InFrame;
    if (waited) {
        writer_.Flush();
    }
    // A snapshot left to the thread is traced when it is submitted, a waited one only if it was
    // written. After a failed waited write the change flags stay set, so those keys appear again
    // in the next trace.
    if (!waited || writer_.NewestWritten()) {
        TraceWrite();
    }
    return TakeReport();
}

bool PreferenceStore::WriteSnapshot(std::string_view content) {
    compressor_.Compress(content, file_);
    // The result does not mean success, since failure arrives as a StoreError: true tells that the
    // directory had to be made, after which the lock is taken again.
    return replacer_.Replace(target_, file_);
}

bool PreferenceStore::WriteOverDamaged(std::string_view content) {
    // After the snapshots before it, which the damaged file's move must not overtake; the
    // writer is idle from then on, so its compressor is free.
    writer_.Flush();
    // Remembered so that the failure of an earlier snapshot still makes this call return false,
    // even when its own write succeeds.
    const bool earlier = TakeReport();
    try {
        compressor_.Compress(content, file_);
        ReplaceDamaged(file_);
    } catch (const StoreError& failure) {
        Failed(failure);
        // Makes a following Flush return false too, although the writer itself has nothing
        // outstanding.
        savedInFrame_ = false;
        return false;
    }
    savedInFrame_ = true;
    TraceWrite();
    return earlier;
}

void PreferenceStore::ReplaceDamaged(std::string_view bytes) {
    // Checked before anything is moved, so that a folder or device stays untouched.
    if (unusablePath_) {
        throw StoreError(StoreError::Kind::Write,
                         target_.string() + " is " + *unusablePath_ + "; nothing is saved over it",
                         "at save: check the file");
    }
    // The file that could not be used still holds the player's progress: it goes aside first,
    // and comes back if the new file cannot be written.
    std::filesystem::path aside;
    if (const auto error = asideFiles_.MoveAside(target_, aside)) {
        throw StoreError(StoreError::Kind::Write,
                         "could not move the file that could not be read aside, so it is not "
                         "saved over",
                         "at save: move the file aside", error.message());
    }
    try {
        if (replacer_.Replace(target_, bytes) && lock_ != nullptr) {
            lock_->Retake();
        }
    } catch (const StoreError&) {
        // The old file returns only if nothing stands at the target, so that a new file already
        // there is not overwritten. unreadFile_ stays set, and the next save goes through the same
        // steps.
        if (!files_.Exists(target_)) {
            files_.Rename(aside, target_);
        }
        throw;
    }
    engine::Log::Warning("The file " + path_.string() + ", which could not be read (" +
                         *unreadFile_ + "), was moved aside as " + aside.string() +
                         " before this save");
    // Cleared last, since the warning above quotes it; from here on saves go through the writer
    // again.
    unreadFile_.reset();
}

bool PreferenceStore::TakeReport() {
    StoreWriter::Report report = writer_.TakeReport();
    // The lock is retaken here, on the frame's thread, and before the failure check, so that it
    // also happens when some of the reported saves failed.
    if (report.madeDirectory && lock_ != nullptr) {
        lock_->Retake();
    }
    if (report.failed == 0) {
        return true;
    }
    Failed(*report.firstFailure);
    if (report.failed > 1) {
        // Failed has already counted the first one: a report of 3 failures adds 1 there and 2
        // here, and logs "2 later saves". It has to run first, because it keeps a message only
        // while the count is still 0.
        failedSaves_ += report.failed - 1;
        engine::Log::Error(std::to_string(report.failed - 1) + " later saves of " + path_.string() +
                           " failed too");
    }
    return false;
}

void PreferenceStore::Failed(const StoreError& failure) {
    LogFailure("An error occured whilst serializing the file ", path_, failure);
    if (failedSaves_++ == 0) {
        firstSaveFailure_ = failure.what();
        if (!failure.Cause().empty()) {
            firstSaveFailure_ += ": " + failure.Cause();
        }
    }
}

void PreferenceStore::TraceWrite() {
    if (engine::Trace::Enabled()) {
        engine::JsonText body;
        body.BeginObject().Key("keys").BeginArray();
        const auto entries = content_.entries.All();
        // Flags share their index with the entries, which yields the keys in map order: flags
        // true, false, true name entries 0 and 2.
        for (std::size_t i = 0; i < changedSinceWrite_.size(); ++i) {
            if (changedSinceWrite_[i]) {
                body.String(entries[i].key);
            }
        }
        body.EndArray().EndObject();
        engine::Trace::Emit("save", body);
    }
    // Cleared even with tracing off, so that tracing switched on later does not list changes from
    // snapshots already taken.
    changedSinceWrite_.assign(changedSinceWrite_.size(), false);
}
