#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The constants of this build that every store file carries or is named by.
struct StoreFormat {
    // The fixed text at the start of every file's content, compared byte for byte on reading.
    static constexpr std::string_view BANNER =
        "GemIsles preference store: saved progress in nested slot records 1.0";
    static constexpr std::size_t BANNER_SIZE = 68;
    static_assert(BANNER.size() == BANNER_SIZE);

    // The id that forms the file's name, and the stamp of a store that has loaded no file.
    static constexpr std::int32_t STORE_ID = 17;
    static constexpr std::int64_t BUILT_IN_STAMP = 0;

    // Content that inflates beyond this many bytes is refused rather than held in memory.
    static constexpr std::size_t CONTENT_LIMIT = std::size_t{16} << 20;

    // "Lumra17.so": the store file's name inside the data directory.
    static std::string FileName() { return "Lumra" + std::to_string(STORE_ID) + ".so"; }
};
