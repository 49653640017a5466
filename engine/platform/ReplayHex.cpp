/*
 * Converts bytes to lower-case hexadecimal text and back, and formats a 64-bit hash as fixed-width
 * text. Unhex accepts just what Hex produces, so upper-case digits are refused.
 */
#include "engine/platform/ReplayHex.h"

#include <cstdio>

namespace engine {
namespace {

int Nibble(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string Hex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, so that a byte of 0x80 or more gives an index from 0 to 15: 0xaf becomes "af".
    for (const unsigned char c : bytes) {
        text += DIGITS[c >> 4];
        text += DIGITS[c & 15];
    }
    return text;
}

std::optional<std::string> Unhex(const std::string& text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = Nibble(text[i]);
        const int low = Nibble(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the terminator; 255 is padded to 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine
