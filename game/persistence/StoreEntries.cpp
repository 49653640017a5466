/*
 * Keeps the entries in a vector in first-stored order and finds them through a hash table of
 * positions. Finding, appending and replacing share one probe. Nothing here removes an entry, so
 * probe chains need no markers for deleted slots.
 */
#include "game/persistence/StoreEntries.h"

#include <functional>

StoreEntries::StoreEntries() : slots_(2 * KEY_ROOM, 0) {
    entries_.reserve(KEY_ROOM);
}

// Ends because at least half of the slots stay empty between calls; slots_ must not be empty, or
// the mask would wrap.
std::size_t StoreEntries::SlotOf(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(key)&mask;; at = (at + 1) & mask) {
        const std::size_t held = slots_[at];
        if (held == 0 || entries_[held - 1].key == key) {
            return at;
        }
    }
}

void StoreEntries::Grow() {
    slots_.assign(slots_.size() * 2, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        slots_[SlotOf(entries_[i].key)] = i + 1;
    }
}

const StoreValue* StoreEntries::Find(std::string_view key) const {
    if (slots_.empty()) {
        return nullptr;  // moved from
    }
    const std::size_t held = slots_[SlotOf(key)];
    return held == 0 ? nullptr : &entries_[held - 1].value;
}

bool StoreEntries::Append(std::string key, StoreValue value) {
    if (slots_.empty()) {
        slots_.assign(2 * KEY_ROOM, 0);  // moved from
    }
    const std::size_t at = SlotOf(key);
    if (slots_[at] != 0) {
        return false;
    }
    entries_.push_back({std::move(key), std::move(value)});
    slots_[at] = entries_.size();
    // The 65th entry makes 130 > 128, so the index doubles to 256 slots.
    if (2 * entries_.size() > slots_.size()) {
        Grow();
    }
    return true;
}

StoreEntries::SetResult StoreEntries::Set(std::string_view key, StoreValue value) {
    if (const std::size_t held = slots_.empty() ? 0 : slots_[SlotOf(key)]; held != 0) {
        StoreValue& kept = entries_[held - 1].value;
        // Compared before the move, which overwrites the old value.
        const bool changed = !(kept == value);
        kept = std::move(value);
        return {held - 1, changed};
    }
    Append(std::string(key), std::move(value));
    return {entries_.size() - 1, true};
}
