/*
 * Parses a slot record once, in the constructor, into one optional view per slot, so the accessors
 * only index that table. The scalar readers share ScalarBytes, which answers null for an absent or
 * empty slot, and each of them turns null into zero. A record that breaks a rule leaves through
 * Fail, which throws a Read error carrying the byte position and the trail taken from the
 * RecordPlace.
 */
#include "game/persistence/SlotRecordReader.h"

#include "game/persistence/LittleEndian.h"
#include "game/persistence/StoreError.h"

SlotRecordReader::SlotRecordReader(std::string_view extent, RecordPlace place)
    : extent_(extent), place_(std::move(place)) {
    if (const auto version = VersionOf(extent); version != 1) {
        Fail("the version byte is " + std::to_string(version) + ", not 1", extent.data());
    }
    // The version byte and the four count bytes must be there before LoadInt32 reads bytes 1 to 4.
    if (extent.size() < 5) {
        Fail("the slot count does not fit in the record's " + std::to_string(extent.size()) +
                 " bytes",
             extent.data());
    }
    // Held in 64 bits so that 4 * count cannot overflow: a count of 2147483647 asks for 8589934593
    // bytes and is refused before slots_ is sized.
    const std::int64_t count = LittleEndian::LoadInt32(extent.data() + 1);
    if (count < 0 || 5 + 4 * count > static_cast<std::int64_t>(extent.size())) {
        Fail("a slot count of " + std::to_string(count) + " does not fit in the record's " +
                 std::to_string(extent.size()) + " bytes",
             extent.data());
    }
    const auto data = extent.substr(5 + 4 * static_cast<std::size_t>(count));
    slots_.resize(static_cast<std::size_t>(count));
    // Each present slot runs to the next present one, the last to the end of the data area.
    std::size_t end = data.size();
    // Walking backwards gives each slot its end, because the table stores only starts. With 10
    // data bytes and offsets 0, -1, 4, slot 2 gets bytes 4 to 9, slot 1 stays absent and slot 0
    // gets bytes 0 to 3.
    for (auto i = count - 1; i >= 0; --i) {
        const char* entry = extent.data() + 5 + 4 * i;
        const std::int64_t offset = LittleEndian::LoadInt32(entry);
        if (offset == -1) {
            continue;
        }
        if (offset < 0 || offset > static_cast<std::int64_t>(data.size())) {
            Fail("slot " + std::to_string(i) + " has offset " + std::to_string(offset) +
                     ", outside the data area of " + std::to_string(data.size()) + " bytes",
                 entry);
        }
        // An offset equal to the later slot's start passes and gives a present slot of length 0,
        // which is not the same as an absent one.
        if (offset > static_cast<std::int64_t>(end)) {
            Fail("slot " + std::to_string(i) + " has offset " + std::to_string(offset) +
                     ", after the start " + std::to_string(end) + " of a later slot",
                 entry);
        }
        const auto start = static_cast<std::size_t>(offset);
        slots_[static_cast<std::size_t>(i)] = data.substr(start, end - start);
        end = start;
    }
}

std::uint8_t SlotRecordReader::VersionOf(std::string_view extent) {
    return extent.empty() ? 0 : static_cast<std::uint8_t>(extent.front());
}

std::optional<std::string_view> SlotRecordReader::Slot(std::int32_t i) const {
    if (i < 0 || i >= SlotCount()) {
        return std::nullopt;
    }
    return slots_[static_cast<std::size_t>(i)];
}

const char* SlotRecordReader::ScalarBytes(std::int32_t i, std::size_t width,
                                          const char* kind) const {
    const auto slot = Slot(i);
    if (!slot || slot->empty()) {
        return nullptr;
    }
    // Only a slot that is too short fails; in a longer one the bytes after the scalar are ignored.
    if (slot->size() < width) {
        Fail("slot " + std::to_string(i) + " holds " + std::to_string(slot->size()) +
                 " bytes, too few for " + kind,
             slot->data());
    }
    return slot->data();
}

std::uint8_t SlotRecordReader::ReadByte(std::int32_t i) const {
    const char* bytes = ScalarBytes(i, 1, "a byte");
    return bytes ? static_cast<std::uint8_t>(*bytes) : 0;
}

std::int32_t SlotRecordReader::ReadInt32(std::int32_t i) const {
    const char* bytes = ScalarBytes(i, 4, "an int32");
    return bytes ? LittleEndian::LoadInt32(bytes) : 0;
}

std::int64_t SlotRecordReader::ReadInt64(std::int32_t i) const {
    const char* bytes = ScalarBytes(i, 8, "an int64");
    return bytes ? LittleEndian::LoadInt64(bytes) : 0;
}

std::string_view SlotRecordReader::ReadText(std::int32_t i) const {
    return Slot(i).value_or(std::string_view{});
}

void SlotRecordReader::Fail(const std::string& what, const char* at) const {
    throw StoreError(
        StoreError::Kind::Read,
        what + " (byte " + std::to_string(place_.OffsetOf(at)) + " of the store record)",
        "in " + place_.trail);
}
