#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/persistence/DataType.h"

// The value of one entry of the store's map. The game reads and writes `vint` and `vbool` values;
// any other entry found in a file is kept as it was read and written back unchanged.
struct StoreValue {
    enum class Kind : std::uint8_t {
        Int,   // `vint`: number
        Bool,  // `vbool`: number is 1 or 0
        Kept,  // another kind, or no value: element holds the bytes read from the file
    };

    Kind kind = Kind::Int;
    std::int32_t number = 0;
    // Kept only: the tag of a value of another kind, or nullopt for an entry that holds no value
    // (reads as absent); and the value entry element as read, nullopt for an absent slot.
    std::optional<DataType> keptTag;
    std::optional<std::string> element;

    static StoreValue Int(std::int32_t value) { return {Kind::Int, value, {}, {}}; }
    static StoreValue Bool(bool value) { return {Kind::Bool, value ? 1 : 0, {}, {}}; }
    static StoreValue Kept(std::optional<DataType> tag, std::optional<std::string> element) {
        return {Kind::Kept, 0, tag, std::move(element)};
    }

    bool operator==(const StoreValue&) const = default;
};
