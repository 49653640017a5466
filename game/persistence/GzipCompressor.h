#pragma once

#include <memory>
#include <string>
#include <string_view>

// Writes gzip members as zlib's deflate does with the gzip wrapper at the default level. One
// deflate stream is kept and reset for each member, so a save allocates nothing in zlib.
class GzipCompressor {
public:
    GzipCompressor();
    ~GzipCompressor();
    GzipCompressor(const GzipCompressor&) = delete;
    GzipCompressor& operator=(const GzipCompressor&) = delete;

    // Replaces `out` with one gzip member holding `content`. Throws StoreError (Write) if zlib
    // fails, which only a lack of memory can cause.
    void Compress(std::string_view content, std::string& out);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};
