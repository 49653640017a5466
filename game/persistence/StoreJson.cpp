/*
 * Walks the store's entries in their order and turns each into a JSON object whose members depend
 * on the value's kind. Int and Bool values come straight from the number, while a kept value is
 * parsed again from its stored element and its text written as hex, so that arbitrary bytes fit in
 * a JSON string.
 */
#include "game/persistence/StoreJson.h"

#include <nlohmann/json.hpp>

#include "game/persistence/SlotRecordReader.h"
#include "game/persistence/StoreEntries.h"

namespace {

std::string HexOf(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        // The cast comes first because a plain char may be signed: 0xE9 would be negative and its
        // shift would index before DIGITS. As unsigned it gives 14 and 9, so "e9".
        const auto b = static_cast<unsigned char>(byte);
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 0xf]);
    }
    return hex;
}

nlohmann::ordered_json EntryJson(const StoreEntry& entry) {
    const StoreValue& value = entry.value;
    nlohmann::ordered_json json = {{"key", entry.key}};
    switch (value.kind) {
        case StoreValue::Kind::Int:
            json["kind"] = "vint";
            json["value"] = value.number;
            break;
        case StoreValue::Kind::Bool:
            json["kind"] = "vbool";
            json["value"] = value.number != 0;
            break;
        case StoreValue::Kind::Kept:
            // Leaves the switch before the element is touched, as an entry without a value may
            // have none to dereference.
            if (!value.keptTag) {
                json["kind"] = nullptr;
                break;
            }
            // A kept value was read from a record that parsed, so it parses again.
            const SlotRecordReader record(*value.element, {value.element->data(), entry.key});
            json["kind"] = engine::EnumName(*value.keptTag);
            json["bytes"] = HexOf(record.ReadText(1));
            break;
    }
    return json;
}

}  // namespace

nlohmann::ordered_json StoreJson::Entries(const StoreEntries& entries) {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const auto& entry : entries.All()) {
        json.push_back(EntryJson(entry));
    }
    return json;
}
