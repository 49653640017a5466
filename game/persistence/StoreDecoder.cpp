/*
 * Unpacks a store file layer by layer: the gzip member, the banner, the store record, the map
 * record, and then two parallel arrays in which key i belongs to value i. Missing pieces read as
 * empty or zero where the format allows it, while sizes and counts that contradict each other
 * throw. Values it does not interpret are carried as raw bytes, so that the encoder can write them
 * back unchanged.
 */
#include "game/persistence/StoreDecoder.h"

#include <algorithm>
#include <string>

#include "game/persistence/GzipDecompressor.h"
#include "game/persistence/SlotRecordReader.h"
#include "game/persistence/StoreError.h"

namespace {

constexpr int ARRAY_HEADER_SIZE = 6;  // the layout marker and the element size
constexpr int LAST_TAG = 51;

// The elements record of an array field, and how many elements it declares. A declared element
// past the record's slots is absent, as every slot past a record's count is.
struct ArrayElements {
    // Empty when the array field is absent. Element and HeldCount dereference it unchecked, so
    // callers must know that it is set, as ReadMap does before using either array.
    std::optional<SlotRecordReader> record;
    std::int32_t count = 0;

    // Elements start at slot 2, since slots 0 and 1 hold the rank and the element count. A record
    // of 4 slots that declares 5 elements therefore holds 2.
    std::optional<std::string_view> Element(std::int32_t i) const { return record->Slot(i + 2); }
    // How many of the declared elements the record has slots for.
    std::int32_t HeldCount() const { return std::clamp(record->SlotCount() - 2, 0, count); }
};

// An absent array field is an array without elements.
ArrayElements ReadArrayField(const SlotRecordReader& parent, std::int32_t slot,
                             std::string_view name) {
    const auto field = parent.Slot(slot);
    if (!field) {
        return {};
    }
    if (field->size() < ARRAY_HEADER_SIZE) {
        parent.Fail("the " + std::string(name) + " array field holds " +
                        std::to_string(field->size()) + " bytes, too few for its header",
                    field->data());
    }
    const auto trail = "slot " + std::to_string(slot) + ": " + std::string(name);
    ArrayElements elements{
        SlotRecordReader(field->substr(ARRAY_HEADER_SIZE), parent.Place().Child(trail)), 0};
    // An elements record without slot 1 reads as a count of 0, so it is an empty array and not a
    // failure.
    elements.count = elements.record->ReadInt32(1);
    if (elements.count < 0) {
        elements.record->Fail(
            "an element count of " + std::to_string(elements.count) + " is negative",
            field->data() + ARRAY_HEADER_SIZE);
    }
    return elements;
}

StoreValue ReadValueEntry(std::optional<std::string_view> element, const RecordPlace& place) {
    // An element that is absent or has another version byte is kept without a type. The version is
    // tested first because the SlotRecordReader constructor would throw on it and fail the whole
    // load.
    if (!element || SlotRecordReader::VersionOf(*element) != 1) {
        return StoreValue::Kept(std::nullopt,
                                element ? std::optional<std::string>(*element) : std::nullopt);
    }
    const SlotRecordReader entry(*element, place);
    const auto tag = entry.ReadByte(0);
    // The slot count is tested as well because a record without slots also reads as tag 0.
    if (entry.SlotCount() == 0 || tag > LAST_TAG) {
        return StoreValue::Kept(std::nullopt, std::string(*element));
    }
    switch (static_cast<DataType>(tag)) {
        case DataType::vint:
            // A missing or empty slot 1 gives 0 here and false for a bool.
            return StoreValue::Int(entry.ReadInt32(1));
        case DataType::vbool:
            return StoreValue::Bool(entry.ReadByte(1) != 0);
        default:
            // A known tag of another type keeps the whole element, including its version byte and
            // table, and not just the payload.
            return StoreValue::Kept(static_cast<DataType>(tag), std::string(*element));
    }
}

// A key element past the keys record's slots holds no key, so it makes no entry; its value
// element, wherever it is, is not needed.
StoreEntries ReadMap(const SlotRecordReader& map) {
    const auto keys = ReadArrayField(map, 1, "keys");
    const auto values = ReadArrayField(map, 2, "values");
    const auto keyCount = keys.record ? keys.HeldCount() : 0;
    // This check also protects the loop: passing it with at least one key means values.count is
    // above zero, so values.record is set. Only held keys count, so 5 declared keys with 2 held
    // need just 2 values.
    if (values.count < keyCount) {
        map.Fail("the map has " + std::to_string(keyCount) + " keys but only " +
                     std::to_string(values.count) + " values",
                 map.Slot(2) ? map.Slot(2)->data() : map.Slot(1)->data());
    }
    StoreEntries entries;
    for (std::int32_t i = 0; i < keyCount; ++i) {
        const auto place = values.record->Place().Child("element " + std::to_string(i));
        // A value inside the declared count but past the record's slots arrives as nullopt and
        // becomes a Kept value with no bytes, so its key is still stored.
        auto value = ReadValueEntry(values.Element(i), place);
        const auto key = keys.record->ReadText(i + 2);
        if (!entries.Append(std::string(key), std::move(value))) {
            keys.record->Fail(
                "key " + std::to_string(i) + " \"" + std::string(key) + "\" repeats an earlier key",
                key.data());
        }
    }
    return entries;
}

}  // namespace

void StoreDecoder::DecodeFile(std::string_view file, StoreContent& into) {
    DecodeContent(GzipDecompressor::FirstMember(file, StoreFormat::CONTENT_LIMIT), into);
}

void StoreDecoder::DecodeContent(std::string_view content, StoreContent& into) {
    constexpr auto BANNER_SIZE = StoreFormat::BANNER_SIZE;
    if (content.size() < BANNER_SIZE) {
        throw StoreError(StoreError::Kind::Read,
                         "the content is " + std::to_string(content.size()) +
                             " bytes long, shorter than the " + std::to_string(BANNER_SIZE) +
                             "-byte banner",
                         "at load: read the banner");
    }
    // The size was checked first, so a short file is reported as Read and only a full-length but
    // different banner as Format.
    if (content.substr(0, BANNER_SIZE) != StoreFormat::BANNER) {
        throw StoreError(StoreError::Kind::Format, "file is not in the correct format",
                         "at load: read the banner", "the banner differs");
    }
    const auto body = content.substr(BANNER_SIZE);
    const SlotRecordReader store(body, RecordPlace{body.data(), "store record"});
    if (store.SlotCount() != 3) {
        throw StoreError(StoreError::Kind::Format, "file is not in the correct format",
                         "in store record",
                         "incompatible store: the store record has " +
                             std::to_string(store.SlotCount()) + " slots, not 3");
    }
    into.stamp = store.ReadInt64(0);
    // The number is discarded, but the read still rejects a slot 1 holding 1 to 3 bytes.
    store.ReadInt32(1);
    const auto map = store.Slot(2);
    // A store record without a map is a valid empty store, so old entries in `into` are cleared.
    if (!map) {
        into.entries = {};
        return;
    }
    into.entries = ReadMap(SlotRecordReader(*map, store.Place().Child("slot 2: map")));
}
