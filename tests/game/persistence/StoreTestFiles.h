#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/LittleEndian.h"
#include "game/persistence/SlotRecordWriter.h"
#include "game/persistence/StoreFormat.h"
#include "tests/support/TempDir.h"

// Helpers that make store files by hand for the persistence tests.
namespace storetest {

inline std::string Hex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// zlib's own gzip member of `content` at the default level, written here without the store's
// code so that the store's files can be compared with it.
inline std::string Gzip(std::string_view content, int level = Z_DEFAULT_COMPRESSION) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, static_cast<uLong>(content.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    z.avail_in = static_cast<uInt>(content.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// The store record of a map holding COIN = 250 (vint) and Sound = true (vbool), stamp 0: 162 bytes.
inline std::string CoinAndSoundRecord() {
    return Hex(
        "01 03000000 00000000 08000000 0c000000 0000000000000000 00000000"
        "01 03000000 00000000 04000000 30000000 02000000"
        "4100 ffffffff 01 04000000 00000000 04000000 08000000 0c000000"
        "01000000 02000000 636f696e 736f756e64"
        "4100 ffffffff 01 04000000 00000000 04000000 08000000 1a000000"
        "01000000 02000000"
        "01 02000000 00000000 01000000 06 fa000000"
        "01 02000000 00000000 01000000 00 01");
}

// The 104-byte store record of an empty map with stamp 0.
inline std::string EmptyRecord() {
    return Hex(
        "01 03000000 00000000 08000000 0c000000 0000000000000000 00000000"
        "01 03000000 00000000 04000000 1f000000 00000000"
        "4100 ffffffff 01 02000000 00000000 04000000 01000000 00000000"
        "4100 ffffffff 01 02000000 00000000 04000000 01000000 00000000");
}

inline std::string WithBanner(std::string_view record) {
    return std::string(StoreFormat::BANNER) + std::string(record);
}

// A value entry element: a record of `slots` (version 1 unless told), each present.
inline std::string Record(std::vector<std::optional<std::string>> slots, char version = 1) {
    std::string out;
    SlotRecordWriter record(out, static_cast<std::int32_t>(slots.size()));
    out[out.size() - 4 * slots.size() - 5] = version;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]) {
            record.BeginSlot(static_cast<std::int32_t>(i));
            out += *slots[i];
        }
    }
    return out;
}

inline std::string Int32(std::int32_t value) {
    std::string out;
    LittleEndian::AppendInt32(out, value);
    return out;
}

inline std::string IntEntry(std::int32_t value) {
    return Record({"\x06", Int32(value)});
}
inline std::string BoolEntry(bool value) {
    return Record({std::string(1, '\0'), std::string(1, value ? '\1' : '\0')});
}

inline std::string ArrayField(const std::vector<std::optional<std::string>>& elements,
                              std::optional<std::int32_t> count = std::nullopt) {
    std::vector<std::optional<std::string>> slots{
        Int32(1), Int32(count.value_or(static_cast<std::int32_t>(elements.size())))};
    slots.insert(slots.end(), elements.begin(), elements.end());
    return std::string("A\0\xff\xff\xff\xff", 6) + Record(slots);
}

// Whole content: banner, store record with stamp 0 and a map of these key and value elements.
inline std::string Content(const std::vector<std::optional<std::string>>& keys,
                           const std::vector<std::optional<std::string>>& values) {
    const auto map = Record(
        {Int32(static_cast<std::int32_t>(keys.size())), ArrayField(keys), ArrayField(values)});
    return WithBanner(Record({std::string(8, '\0'), Int32(0), map}));
}

// A fresh directory for one test, removed with everything in it at the end, and where the store
// file goes in it.
class TempDir : public testing_support::TempDir {
public:
    std::filesystem::path StoreFile() const { return Path() / StoreFormat::FileName(); }
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace storetest
