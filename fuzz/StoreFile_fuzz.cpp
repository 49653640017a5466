// Whole store files: gzip framing, the size limit, then the decoder.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/RoundTrip.h"
#include "game/persistence/StoreError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoreContent decoded;
    try {
        StoreDecoder::DecodeFile({reinterpret_cast<const char*>(data), size}, decoded);
    } catch (const StoreError&) {
        return 0;
    }
    CheckRoundTrip(decoded);
    return 0;
}
