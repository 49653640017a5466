#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::scene {

// Whether `key` is one of the members a kind of JSON object allows, and their list for messages.
template <std::size_t N>
inline bool OneOf(std::string_view key, const std::string_view (&keys)[N]) {
    for (auto k : keys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

template <std::size_t N>
inline std::string List(const std::string_view (&keys)[N]) {
    std::string s;
    for (auto k : keys) {
        s += s.empty() ? "" : ", ";
        s += k;
    }
    return s;
}

}  // namespace engine::scene
