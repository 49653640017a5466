/*
 * Resolves the data directory on each request from an override or the environment, and keeps the
 * override, its change counter and one flush callback as process-wide state.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// A function-local static is built on first use, so static initialisers elsewhere can call in
// early.
std::optional<std::filesystem::path>& OverrideSlot() {
    static std::optional<std::filesystem::path> slot;
    return slot;
}

void (*flushWrites)() = nullptr;
unsigned version = 0;

}  // namespace

void DataDirectory::FlushWrites() {
    if (flushWrites != nullptr) {
        flushWrites();
    }
}

void DataDirectory::OnFlushWrites(void (*flush)()) {
    flushWrites = flush;
}

std::filesystem::path DataDirectory::Default() {
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "gemisles";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "gemisles";
    }
    return std::filesystem::current_path() / "gemisles-data";
}

std::filesystem::path DataDirectory::Get() {
    // Tests whether an override is present, not whether its path is empty.
    if (const auto& slot = OverrideSlot()) {
        return *slot;
    }
    return Default();
}

void DataDirectory::Override(std::filesystem::path dir) {
    OverrideSlot() = std::move(dir);
    ++version;
}

void DataDirectory::ClearOverride() {
    OverrideSlot().reset();
    ++version;
}

unsigned DataDirectory::Version() {
    return version;
}

}  // namespace engine
