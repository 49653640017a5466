#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// Files kept beside the store file are named "<file name><tag>N" with N counting from 1, such as
// "Lumra17.so.aside-2". The number of `name` under `prefix` ("Lumra17.so.aside-"), or nullopt
// when `name` is not one of them.
inline std::optional<unsigned> NumberedSibling(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return std::nullopt;
    }
    const auto digits = name.substr(prefix.size());
    unsigned number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.front() == '0') {
        return std::nullopt;
    }
    return number;
}
