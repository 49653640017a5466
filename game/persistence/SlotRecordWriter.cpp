/*
 * Fills the offset table with 0xff bytes, which read back as -1 (absent), then overwrites an entry
 * when its slot begins. Positions are indexes, so they survive the buffer's reallocation.
 */
#include "game/persistence/SlotRecordWriter.h"

#include "game/persistence/LittleEndian.h"

SlotRecordWriter::SlotRecordWriter(std::string& out, std::int32_t slotCount)
    : out_(out), tableStart_(out.size() + 5) {
    out_.push_back(1);
    LittleEndian::AppendInt32(out_, slotCount);
    out_.append(4 * static_cast<std::size_t>(slotCount), static_cast<char>(0xff));
    dataStart_ = out_.size();
}

void SlotRecordWriter::BeginSlot(std::int32_t index) {
    LittleEndian::PutInt32(out_, tableStart_ + 4 * static_cast<std::size_t>(index),
                           static_cast<std::int32_t>(out_.size() - dataStart_));
}
