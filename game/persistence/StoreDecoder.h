#pragma once

#include <string_view>

#include "game/persistence/StoreContent.h"

// Reads the bytes of a store file back into the store's stamp and map. Failures are StoreError:
// Format when the bytes are not a store file (not a gzip member, another banner, a store record
// without 3 slots), Read when a store file cannot be read (short content, records or counts
// that do not fit, a repeated key, fewer values than keys, content beyond the size limit).
class StoreDecoder {
public:
    // Decompresses the first gzip member of `file` and decodes its content.
    static void DecodeFile(std::string_view file, StoreContent& into);

    // Decodes decompressed content. The stamp is taken before the map is read, so a map that
    // fails to read leaves `into` with the file's stamp and its previous entries.
    static void DecodeContent(std::string_view content, StoreContent& into);
};
