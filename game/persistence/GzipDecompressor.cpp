/*
 * Inflates the first gzip member of a file held in memory, with a cap on the size of the result.
 * The output buffer grows as inflate fills it, and failures leave as a StoreError whose kind
 * separates bad content from a lack of memory or too much output.
 */
#include "game/persistence/GzipDecompressor.h"

#include <zlib.h>

#include <algorithm>

#include "game/persistence/StoreError.h"

namespace {

constexpr int GZIP_ONLY_WINDOW_BITS = 15 + 16;
constexpr const char* WHERE = "at load: decompress the file";

// Ends the inflate stream on every way out of FirstMember, including its throws. It cannot be
// copied, since two copies would both end the same zlib state.
class InflateStream {
public:
    InflateStream() {
        if (inflateInit2(&z, GZIP_ONLY_WINDOW_BITS) != Z_OK) {
            throw StoreError(StoreError::Kind::Read, "could not start decompressing", WHERE,
                             z.msg ? z.msg : "out of memory");
        }
    }
    ~InflateStream() { inflateEnd(&z); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    z_stream z{};
};

}  // namespace

// Inflating stops at the end of the first member, so bytes after it are ignored.
std::string GzipDecompressor::FirstMember(std::string_view file, std::size_t limit) {
    InflateStream stream;
    z_stream& z = stream.z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
    z.avail_in = static_cast<uInt>(file.size());

    // One byte of room beyond the limit tells content that stops at the limit from content
    // that goes past it.
    std::string content;
    std::size_t produced = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (produced == content.size()) {
            if (produced > limit) {
                throw StoreError(StoreError::Kind::Read,
                                 "the content inflates beyond " + std::to_string(limit) + " bytes",
                                 WHERE);
            }
            // Doubles from 4096 up to limit + 1: a limit of 10000 gives sizes of 4096, 8192 and
            // 10001.
            content.resize(std::min(std::max<std::size_t>(4096, 2 * produced), limit + 1));
        }
        z.next_out = reinterpret_cast<Bytef*>(content.data() + produced);
        z.avail_out = static_cast<uInt>(content.size() - produced);
        // When the input runs out early, a further call can make no progress and returns
        // Z_BUF_ERROR, which ends the loop.
        result = inflate(&z, Z_NO_FLUSH);
        produced = content.size() - z.avail_out;
    }
    if (result == Z_MEM_ERROR) {
        throw StoreError(StoreError::Kind::Read, "could not decompress the file", WHERE,
                         "out of memory");
    }
    if (result != Z_STREAM_END) {
        // Z_BUF_ERROR here means the bytes ended inside the member.
        throw StoreError(StoreError::Kind::Format, "File is not in the correct format", WHERE,
                         result == Z_BUF_ERROR ? "the gzip member is cut short"
                                               : (z.msg ? z.msg : "not a gzip member"));
    }
    // Needed besides the test in the loop: a member that ends just as it fills the extra byte
    // leaves the loop before that test runs again.
    if (produced > limit) {
        throw StoreError(StoreError::Kind::Read,
                         "the content inflates beyond " + std::to_string(limit) + " bytes", WHERE);
    }
    content.resize(produced);
    return content;
}
