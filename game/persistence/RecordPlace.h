#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Where a record lies in the file's content, for failure messages: the first byte of the store
// record (offsets count from there) and the chain of records and slots that lead to it.
struct RecordPlace {
    const char* origin;
    std::string trail;

    RecordPlace Child(std::string_view name) const {
        return {origin, trail.empty() ? std::string(name) : trail + " > " + std::string(name)};
    }

    std::size_t OffsetOf(const char* byte) const { return static_cast<std::size_t>(byte - origin); }
};
