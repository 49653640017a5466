#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads the first gzip member of a file's bytes; whatever follows the member is ignored.
class GzipDecompressor {
public:
    // The member's decompressed content. Bytes that are not a whole, intact gzip member are a
    // format failure; content of more than `limit` bytes is a read failure (StoreError).
    static std::string FirstMember(std::string_view file, std::size_t limit);
};
