#pragma once

#include <string>
#include <string_view>

// The store's keys are held lower-cased. The game's keys are ASCII, so ASCII letters are
// lower-cased and every other byte is kept as it is.
inline std::string LowerCaseKey(std::string_view key) {
    std::string lower(key);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}
