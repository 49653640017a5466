/*
 * Builds the content by nesting slot records in one growing string: slot 2 of the store record
 * holds the map, whose slots 1 and 2 hold the key and value arrays. The writers all append to the
 * same buffer, so a slot's bytes must follow its BeginSlot directly, and an inner record must be
 * finished before the outer one begins its next slot. Both arrays walk the entries in the same
 * order, which is what pairs a key with its value on reading.
 */
#include "game/persistence/StoreEncoder.h"

#include "game/persistence/LittleEndian.h"
#include "game/persistence/SlotRecordWriter.h"
#include "game/persistence/StoreEntries.h"
#include "game/persistence/StoreFormat.h"

namespace {

// An array field: the marker 'A' as one UTF-16 code unit, element size -1, then the elements
// record with the rank, the element count and one slot per element.
template <class WriteElement>
void WriteArrayField(std::string& out, std::span<const StoreEntry> entries, WriteElement write) {
    // The length is given because the zero byte would otherwise end the string after one byte;
    // with the int32 below it makes the 6-byte header that the decoder skips.
    out.append("A\0", 2);
    LittleEndian::AppendInt32(out, -1);
    const auto count = static_cast<std::int32_t>(entries.size());
    // Two extra slots carry the rank and the count, so 3 entries make 5 slots, with the entries in
    // slots 2 to 4.
    SlotRecordWriter elements(out, count + 2);
    elements.BeginSlot(0);
    LittleEndian::AppendInt32(out, 1);
    elements.BeginSlot(1);
    LittleEndian::AppendInt32(out, count);
    for (std::int32_t i = 0; i < count; ++i) {
        write(elements, i + 2, entries[static_cast<std::size_t>(i)]);
    }
}

// An int takes 18 bytes: 1 for the version, 4 for the count, 8 for two offsets, 1 for the tag and
// 4 for the number. Any tag other than vint is written as a one-byte bool.
void WriteValueEntry(std::string& out, DataType tag, std::int32_t number) {
    SlotRecordWriter entry(out, 2);
    entry.BeginSlot(0);
    out.push_back(static_cast<char>(tag));
    entry.BeginSlot(1);
    if (tag == DataType::vint) {
        LittleEndian::AppendInt32(out, number);
    } else {
        out.push_back(number != 0 ? 1 : 0);
    }
}

}  // namespace

void StoreEncoder::EncodeContent(std::int64_t stamp, const StoreEntries& entries,
                                 std::string& out) {
    out.assign(StoreFormat::BANNER);
    SlotRecordWriter store(out, 3);
    store.BeginSlot(0);
    LittleEndian::AppendInt64(out, stamp);
    store.BeginSlot(1);
    LittleEndian::AppendInt32(out, 0);
    store.BeginSlot(2);

    SlotRecordWriter map(out, 3);
    map.BeginSlot(0);
    LittleEndian::AppendInt32(out, static_cast<std::int32_t>(entries.Size()));
    map.BeginSlot(1);
    WriteArrayField(out, entries.All(),
                    [&out](SlotRecordWriter& keys, std::int32_t slot, const StoreEntry& entry) {
                        keys.BeginSlot(slot);
                        out.append(entry.key);
                    });
    map.BeginSlot(2);
    WriteArrayField(out, entries.All(),
                    [&out](SlotRecordWriter& values, std::int32_t slot, const StoreEntry& entry) {
                        const StoreValue& value = entry.value;
                        switch (value.kind) {
                            case StoreValue::Kind::Int:
                                values.BeginSlot(slot);
                                WriteValueEntry(out, DataType::vint, value.number);
                                break;
                            case StoreValue::Kind::Bool:
                                values.BeginSlot(slot);
                                WriteValueEntry(out, DataType::vbool, value.number);
                                break;
                            case StoreValue::Kind::Kept:
                                // A Kept value without bytes begins no slot, so its offset stays
                                // -1 and it loads as absent again. The later values keep their own
                                // slot numbers and so stay with their keys.
                                if (value.element) {
                                    values.BeginSlot(slot);
                                    out.append(*value.element);
                                }
                                break;
                        }
                    });
}

std::string_view StoreEncoder::EncodeFile(std::int64_t stamp, const StoreEntries& entries) {
    EncodeContent(stamp, entries, content_);
    compressor_.Compress(content_, file_);
    return file_;
}
