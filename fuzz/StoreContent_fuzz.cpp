// Decompressed content straight into the decoder: a mutated gzip file almost never gets past its
// checksum, so the records are fuzzed here.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/RoundTrip.h"
#include "game/persistence/StoreError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoreContent decoded;
    try {
        StoreDecoder::DecodeContent({reinterpret_cast<const char*>(data), size}, decoded);
    } catch (const StoreError&) {
        return 0;
    }
    CheckRoundTrip(decoded);
    return 0;
}
