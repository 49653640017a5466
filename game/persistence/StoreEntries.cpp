/*
 * Keeps entries in a vector and maps each key to its position there; no operation removes or
 * reorders entries, so stored positions stay right.
 */
#include "game/persistence/StoreEntries.h"

const StoreValue* StoreEntries::Find(std::string_view key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].value;
}

bool StoreEntries::Append(std::string key, StoreValue value) {
    // The index takes a copy of the key, leaving the original to be moved into the entry.
    if (!index_.try_emplace(key, entries_.size()).second) {
        return false;
    }
    entries_.push_back({std::move(key), std::move(value)});
    return true;
}

StoreEntries::SetResult StoreEntries::Set(std::string_view key, StoreValue value) {
    if (const auto it = index_.find(key); it != index_.end()) {
        StoreValue& held = entries_[it->second].value;
        const bool changed = !(held == value);
        held = std::move(value);
        return {it->second, changed};
    }
    Append(std::string(key), std::move(value));
    return {entries_.size() - 1, true};
}
