#pragma once

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "game/persistence/PosixStoreFileSystem.h"

// The real file operations, with one kind of operation made to fail on demand: once, or every
// time until cleared. A failing write can first write part of its bytes, as a full disk does.
class FaultyFileSystem final : public StoreFileSystem {
public:
    enum class Op { Read, Open, Write, Sync, Close, Rename, SyncDirectory, Remove };

    struct Fault {
        Op op;
        int error = EIO;
        bool persistent = false;
        std::size_t bytesBeforeFailing = 0;  // Write only
    };

    void Inject(Fault fault) { fault_ = fault; }
    void Clear() { fault_.reset(); }

    std::error_code ReadFile(const Path& path, std::string& out) override {
        return Fails(Op::Read) ? Error() : real_.ReadFile(path, out);
    }
    bool Exists(const Path& path) override { return real_.Exists(path); }
    std::error_code ListDirectory(const Path& dir, std::vector<std::string>& names) override {
        return real_.ListDirectory(dir, names);
    }
    std::error_code CreateDirectories(const Path& dir) override {
        return real_.CreateDirectories(dir);
    }
    std::error_code CreateExclusive(const Path& path, int& handle) override {
        return Fails(Op::Open) ? Error() : real_.CreateExclusive(path, handle);
    }
    std::error_code Write(int handle, std::string_view bytes) override {
        if (!Fails(Op::Write)) {
            return real_.Write(handle, bytes);
        }
        real_.Write(handle, bytes.substr(0, std::min(bytes.size(), fault_->bytesBeforeFailing)));
        return Error();
    }
    std::error_code Sync(int handle) override {
        return Fails(Op::Sync) ? Error() : real_.Sync(handle);
    }
    std::error_code Close(int handle) override {
        const auto closed = real_.Close(handle);
        return Fails(Op::Close) ? Error() : closed;
    }
    std::error_code Rename(const Path& from, const Path& to) override {
        return Fails(Op::Rename) ? Error() : real_.Rename(from, to);
    }
    std::error_code SyncDirectory(const Path& dir) override {
        return Fails(Op::SyncDirectory) ? Error() : real_.SyncDirectory(dir);
    }
    std::error_code Remove(const Path& path) override {
        return Fails(Op::Remove) ? Error() : real_.Remove(path);
    }

private:
    bool Fails(Op op) const { return fault_ && fault_->op == op; }

    // The error of the fault that fired; a fault that fires once is then spent.
    std::error_code Error() {
        const std::error_code error(fault_->error, std::generic_category());
        if (!fault_->persistent) {
            fault_.reset();
        }
        return error;
    }

    PosixStoreFileSystem real_;
    std::optional<Fault> fault_;
};
