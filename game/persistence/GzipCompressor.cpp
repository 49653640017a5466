/*
 * Compresses a whole buffer in one deflate call on a stream that lives as long as the object. The
 * constructor starts the stream, each Compress resets it first, and the destructor ends it.
 */
#include "game/persistence/GzipCompressor.h"

#include <zlib.h>

#include "game/persistence/StoreError.h"

namespace {

// 15 is zlib's largest window, and adding 16 asks for the gzip wrapper instead of the zlib one.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr int DEFAULT_MEM_LEVEL = 8;

[[noreturn]] void Fail(const char* step, const z_stream& stream) {
    throw StoreError(StoreError::Kind::Write, "could not compress the store", step,
                     stream.msg ? stream.msg : "zlib error");
}

}  // namespace

struct GzipCompressor::Stream {
    z_stream z{};
};

GzipCompressor::GzipCompressor() : stream_(std::make_unique<Stream>()) {
    if (deflateInit2(&stream_->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS,
                     DEFAULT_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
        // Throwing here means the destructor does not run, so deflateEnd is not called on a stream
        // that never started.
        Fail("at compress: start the deflate stream", stream_->z);
    }
}

GzipCompressor::~GzipCompressor() {
    deflateEnd(&stream_->z);
}

void GzipCompressor::Compress(std::string_view content, std::string& out) {
    z_stream& z = stream_->z;
    if (deflateReset(&z) != Z_OK) {
        Fail("at compress: reset the deflate stream", z);
    }
    // Room for the worst case lets a single deflate call finish; anything but Z_STREAM_END is
    // therefore a failure. The spare room is cut off at the end.
    out.resize(deflateBound(&z, static_cast<uLong>(content.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    z.avail_in = static_cast<uInt>(content.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        Fail("at compress: deflate", z);
    }
    out.resize(out.size() - z.avail_out);
}
