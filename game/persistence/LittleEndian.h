/*
 * Builds and reads integers byte by byte with shifts, so the result does not depend on the byte
 * order of the machine.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Little-endian two's complement integers, as every integer of the store file is laid out.
namespace LittleEndian {

inline void Append(std::string& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

inline void AppendInt32(std::string& out, std::int32_t value) {
    Append(out, static_cast<std::uint32_t>(value), 4);
}

inline void AppendInt64(std::string& out, std::int64_t value) {
    Append(out, static_cast<std::uint64_t>(value), 8);
}

// Overwrites four bytes already in the string; at + 4 must not exceed its size, as nothing here
// checks or grows it.
inline void PutInt32(std::string& out, std::size_t at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xffu);
    }
}

inline std::uint64_t Load(const char* bytes, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        // The unsigned char cast prevents sign extension: byte 0xFF must add 0xFF, not set all the
        // higher bits. Bytes 2C 01 give 0x2C + 0x100 = 300.
        value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return value;
}

inline std::int32_t LoadInt32(const char* bytes) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Load(bytes, 4)));
}

inline std::int64_t LoadInt64(const char* bytes) {
    return static_cast<std::int64_t>(Load(bytes, 8));
}

}  // namespace LittleEndian
