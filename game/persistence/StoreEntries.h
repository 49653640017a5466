#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/persistence/StoreValue.h"

struct StoreEntry {
    std::string key;
    StoreValue value;

    bool operator==(const StoreEntry&) const = default;
};

// The store's map: entries in the order their keys were first stored, with an index beside them
// so that a lookup does not walk the entries. Keys are taken as given (the store lower-cases them).
class StoreEntries {
public:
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
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    std::vector<StoreEntry> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};
