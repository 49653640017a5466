#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes one slot record at the end of a buffer: the version byte, the slot count and an offset
// table in which every slot starts absent. The bytes appended after BeginSlot(i), up to the next
// BeginSlot or the end of the record, are slot i; a nested record is simply written there.
class SlotRecordWriter {
public:
    SlotRecordWriter(std::string& out, std::int32_t slotCount);

    // Marks slot `index` present, starting at the current end of the buffer. Slots are begun in
    // increasing order; a slot begun and left empty is present with length 0.
    void BeginSlot(std::int32_t index);

private:
    std::string& out_;
    std::size_t tableStart_;
    std::size_t dataStart_;
};
