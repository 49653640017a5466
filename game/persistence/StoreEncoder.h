#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/GzipCompressor.h"

class StoreEntries;

// Turns the store into the bytes of its file. Its buffers and deflate stream are kept from one
// save to the next.
class StoreEncoder {
public:
    // The decompressed content: the banner, then the store record of the map in map order.
    static void EncodeContent(std::int64_t stamp, const StoreEntries& entries, std::string& out);

    // The whole file: one gzip member of the content. The view is valid until the next call.
    std::string_view EncodeFile(std::int64_t stamp, const StoreEntries& entries);

private:
    GzipCompressor compressor_;
    std::string content_;
    std::string file_;
};
