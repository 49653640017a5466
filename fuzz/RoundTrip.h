#pragma once

#include <cstdlib>
#include <string>

#include "game/persistence/StoreDecoder.h"
#include "game/persistence/StoreEncoder.h"

// Whatever the decoder accepts, the encoder must write back so that it decodes to the same
// stamp and map, and writing that again must give the same bytes.
inline void CheckRoundTrip(const StoreContent& decoded) {
    std::string once;
    StoreEncoder::EncodeContent(decoded.stamp, decoded.entries, once);
    StoreContent again;
    StoreDecoder::DecodeContent(once, again);
    std::string twice;
    StoreEncoder::EncodeContent(again.stamp, again.entries, twice);
    if (again.stamp != decoded.stamp || !(again.entries == decoded.entries) || once != twice) {
        std::abort();
    }
}
