#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/RecordPlace.h"

// Reads one slot record that fills a given extent of bytes: its version byte, slot count, offset
// table and the byte range of every slot. It holds views into the bytes it was given.
class SlotRecordReader {
public:
    // A version byte other than 1, or a slot count or offset table that does not fit in the
    // extent (offsets outside the data area, or a present slot starting before an earlier one),
    // is a read failure (StoreError).
    SlotRecordReader(std::string_view extent, RecordPlace place);

    // The version byte of the record in `extent`, or 0 when the extent is empty.
    static std::uint8_t VersionOf(std::string_view extent);

    std::int32_t SlotCount() const { return static_cast<std::int32_t>(slots_.size()); }

    // The bytes of slot i, or nullopt when it is absent (i not below the count, or offset -1).
    std::optional<std::string_view> Slot(std::int32_t i) const;

    // Scalars read from the start of slot i. A slot of length 0 gives the zero value; a slot
    // shorter than the scalar is a read failure.
    std::uint8_t ReadByte(std::int32_t i) const;
    std::int32_t ReadInt32(std::int32_t i) const;
    std::int64_t ReadInt64(std::int32_t i) const;
    // A text is all of its slot's bytes; absent and empty both give "".
    std::string_view ReadText(std::int32_t i) const;

    const RecordPlace& Place() const { return place_; }
    // Raises a read failure about this record, naming the byte where `at` starts.
    [[noreturn]] void Fail(const std::string& what, const char* at) const;

private:
    const char* ScalarBytes(std::int32_t i, std::size_t width, const char* kind) const;

    std::string_view extent_;
    RecordPlace place_;
    std::vector<std::optional<std::string_view>> slots_;
};
