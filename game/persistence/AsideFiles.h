#pragma once

#include <filesystem>
#include <string>
#include <system_error>

class StoreFileSystem;

// Store files that could not be used, kept beside the store file as "<file>.aside-N" so that the
// player's progress can still be recovered by hand. N counts up from the highest one present, so
// that the same directory gives the same names on every run; only the newest few are kept.
class AsideFiles {
public:
    static constexpr int KEPT = 3;

    explicit AsideFiles(StoreFileSystem& files) : files_(files) {}

    // Renames `file` to the next free name and returns that name in `aside`; then removes all
    // but the KEPT newest. A failed removal is logged; only a failed rename is returned.
    std::error_code MoveAside(const std::filesystem::path& file, std::filesystem::path& aside);

private:
    static std::string Prefix(const std::filesystem::path& file);

    StoreFileSystem& files_;
};
