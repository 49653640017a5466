#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/StoreValue.h"

struct StoreEntry {
    std::string key;
    StoreValue value;

    bool operator==(const StoreEntry&) const = default;
};

// The store's map: entries in the order their keys were first stored, with an index beside them
// so that a lookup does not walk the entries. Keys are taken as given (the store lower-cases them).
// Room for a whole game's keys is made up front, so that a key stored for the first time in play
// does not allocate (keys of up to 15 characters are kept inside their string).
class StoreEntries {
public:
    StoreEntries();

    const StoreValue* Find(std::string_view key) const;

    // Appends a new entry; returns false, changing nothing, when the key is already held.
    bool Append(std::string key, StoreValue value);
    // Replaces the value of an existing entry in its place, or appends a new entry. Returns the
    // entry's index and whether its value changed (a new entry always has).
    struct SetResult {
        std::size_t index;
        bool changed;
    };
    SetResult Set(std::string_view key, StoreValue value);

    std::span<const StoreEntry> All() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

    bool operator==(const StoreEntries& other) const { return entries_ == other.entries_; }

private:
    static constexpr std::size_t KEY_ROOM = 64;

    // The slot of `key` in slots_, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view key) const;
    // Twice the slots, once half of them are taken.
    void Grow();

    std::vector<StoreEntry> entries_;
    // An open-addressed index: each slot holds 1 + an entry's index, or 0 when empty; a power of
    // two long.
    std::vector<std::size_t> slots_;
};
