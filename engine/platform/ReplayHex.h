#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Bytes in a recording's lines: lower-case hexadecimal, two digits a byte.
std::string Hex(std::string_view bytes);
// The bytes of `text`; nullopt for an odd length or a character that is no lower-case digit.
std::optional<std::string> Unhex(const std::string& text);
// A state hash as 16 digits.
std::string HashText(std::uint64_t hash);

}  // namespace engine
