#pragma once

#include <cstdint>
#include <string_view>

#include "game/persistence/StoreValue.h"

// A row of saved values that holds one value for each kind of stone or each gate.
enum class SavedRow : std::uint8_t {
    None,           // a value of its own
    Stones,         // the stones carried of a kind; member: the StoneType
    JewelerNeed,    // what the jewelers still need of a kind; member: the StoneType
    GateRemainder,  // what is still to pay of a gate's price; member: the ExpandType
};

// One key the game saves: how it is spelled and stored, what it reads while never written, the
// numbers the game holds it within and the component that writes it.
struct SavedKey {
    // As the game spells it; the file holds it lower-cased.
    std::string_view key;
    // Int or Bool.
    StoreValue::Kind kind = StoreValue::Kind::Int;
    // What the key reads while it has never been written, a bool as 1 or 0. A jeweler's need
    // reads the jewelers' requirement of its kind and a gate's remainder the gate's base cost
    // instead (Tuned).
    std::int32_t byDefault = 0;
    // The numbers the game can hold; a tuned key's top is its default.
    std::int32_t least = 0;
    std::int32_t most = 0;
    // The registered name of the component type that writes it.
    std::string_view owner;
    SavedRow row = SavedRow::None;
    // The value's place in its row: the StoneType or ExpandType as a number.
    int member = 0;

    // The default and the top come from the scene's tuning.
    constexpr bool Tuned() const {
        return row == SavedRow::JewelerNeed || row == SavedRow::GateRemainder;
    }
};
