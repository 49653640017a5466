#include "game/persistence/PreferenceStore.h"

#include <ctime>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/DataDirectory.h"
#include "game/persistence/KeyCase.h"
#include "game/persistence/PosixStoreFileSystem.h"
#include "game/persistence/StoreDecoder.h"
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

// The time as 20250131T235959Z, which sorts in time order and is valid in any file name.
std::string UtcTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    static PosixStoreFileSystem files;
    static std::filesystem::path directory;
    // Stores of earlier directories stay alive: whoever took one may still hold it.
    static std::vector<std::unique_ptr<PreferenceStore>> stores;
    if (auto current = engine::DataDirectory::Get(); stores.empty() || current != directory) {
        directory = std::move(current);
        stores.push_back(std::make_unique<PreferenceStore>(directory, files));
    }
    return *stores.back();
}

PreferenceStore::PreferenceStore(std::filesystem::path directory, StoreFileSystem& files)
    : path_(std::move(directory) / StoreFormat::FileName()), files_(files), replacer_(files) {}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    EnsureLoaded();
    const StoreValue* value = content_.entries.Find(LowerCaseKey(key));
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
    return content_.entries.Find(LowerCaseKey(key)) != nullptr;
}

bool PreferenceStore::Save() {
    EnsureLoaded();
    return Write();
}

void PreferenceStore::AutoSave(bool save, float interval) {
    EnsureLoaded();
    autoSave_ = save;
    saveInterval_ = save && interval > 0 ? interval : 0;
    sinceSave_ = 0;
}

void PreferenceStore::AdvanceRealTime(double seconds) {
    if (!autoSave_ || saveInterval_ <= 0) {
        return;
    }
    sinceSave_ += seconds;
    if (sinceSave_ >= saveInterval_) {
        sinceSave_ = 0;
        Write();
    }
}

void PreferenceStore::Shutdown() {
    if (loaded_ && autoSave_) {
        Write();
    }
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
        if (index >= changedSinceWrite_.size()) {
            changedSinceWrite_.resize(index + 1);
        }
        changedSinceWrite_[index] = true;
    }
}

void PreferenceStore::EnsureLoaded() {
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
}

void PreferenceStore::Load() {
    // A temporary file is only left behind by a save that was cut off before its rename.
    const auto leftover = SafeFileReplacer::TemporaryPath(path_);
    if (const auto error = files_.Remove(leftover)) {
        engine::Log::Warning("Could not remove the leftover file " + leftover.string() + ": " +
                             error.message());
    }
    std::string file;
    if (const auto error = files_.ReadFile(path_, file)) {
        if (error == std::errc::no_such_file_or_directory) {
            Write();
        } else {
            LogFailure("An error occured whilst deserializing the file ", path_,
                       StoreError(StoreError::Kind::Read, "could not read the file",
                                  "at load: read the file", error.message()));
        }
        return;
    }
    try {
        StoreDecoder::DecodeFile(file, content_);
    } catch (const StoreError& failure) {
        if (failure.GetKind() == StoreError::Kind::Format) {
            SetAsideAndReset(failure);
        } else {
            LogFailure("An error occured whilst deserializing the file ", path_, failure);
        }
    }
}

void PreferenceStore::SetAsideAndReset(const StoreError& failure) {
    // The damaged file is kept beside the new one so that it can still be recovered by hand.
    const auto stem = path_.string() + ".corrupt-" + UtcTimeNow();
    auto aside = std::filesystem::path(stem);
    for (int n = 2; files_.Exists(aside); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    const auto reason = failure.Cause().empty() ? std::string(failure.what()) : failure.Cause();
    if (const auto error = files_.Rename(path_, aside)) {
        LogFailure("An error occured whilst deserializing the file ", path_,
                   StoreError(StoreError::Kind::Read,
                              std::string(failure.what()) + " (" + reason +
                                  ") and it could not be moved aside",
                              "at load: move the file aside", error.message()));
        return;
    }
    engine::Log::Warning("The file " + path_.string() + " was not in the correct format (" +
                         reason + "); it was moved aside as " + aside.string() +
                         " and the saved progress starts again from the defaults");
    content_ = StoreContent{};
    Write();
}

bool PreferenceStore::Write() {
    try {
        replacer_.Replace(path_, encoder_.EncodeFile(content_.stamp, content_.entries));
    } catch (const StoreError& failure) {
        LogFailure("An error occured whilst serializing the file ", path_, failure);
        return false;
    }
    TraceWrite();
    return true;
}

void PreferenceStore::TraceWrite() {
    if (engine::Trace::Enabled()) {
        engine::JsonText body;
        body.BeginObject().Key("keys").BeginArray();
        const auto entries = content_.entries.All();
        for (std::size_t i = 0; i < changedSinceWrite_.size(); ++i) {
            if (changedSinceWrite_[i]) {
                body.String(entries[i].key);
            }
        }
        body.EndArray().EndObject();
        engine::Trace::Emit("save", body);
    }
    changedSinceWrite_.assign(changedSinceWrite_.size(), false);
}
