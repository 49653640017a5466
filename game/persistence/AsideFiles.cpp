/*
 * Moves an unusable store file out of the way under a numbered name, then prunes the older ones.
 * The directory listing alone decides the next number, so no counter is stored anywhere.
 */
#include "game/persistence/AsideFiles.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/NumberedSibling.h"
#include "game/persistence/StoreFileSystem.h"

std::string AsideFiles::Prefix(const std::filesystem::path& file) {
    return file.filename().string() + ".aside-";
}

std::error_code AsideFiles::MoveAside(const std::filesystem::path& file,
                                      std::filesystem::path& aside) {
    // A bare file name has an empty parent path, which cannot be listed, so the current directory
    // stands in for it.
    const auto dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const auto prefix = Prefix(file);
    std::vector<std::string> names;
    if (const auto error = files_.ListDirectory(dir, names)) {
        return error;
    }
    std::vector<unsigned> numbers;
    for (const auto& name : names) {
        if (const auto number = NumberedSibling(name, prefix)) {
            numbers.push_back(*number);
        }
    }
    // Sorted as numbers, so 10 comes after 9, which sorting by name would not give.
    std::sort(numbers.begin(), numbers.end());
    const unsigned next = numbers.empty() ? 1 : numbers.back() + 1;
    aside = file.parent_path() / (prefix + std::to_string(next));
    // Renaming comes before any removal, so a failed rename leaves all the older files in place.
    if (const auto error = files_.Rename(file, aside)) {
        return error;
    }
    numbers.push_back(next);
    // With 2, 3 and 4 present and 5 just added, only 2 is removed. Adding KEPT to `i` avoids an
    // unsigned subtraction that would wrap when fewer than KEPT exist.
    for (std::size_t i = 0; i + KEPT < numbers.size(); ++i) {
        const auto old = file.parent_path() / (prefix + std::to_string(numbers[i]));
        if (const auto error = files_.Remove(old)) {
            engine::Log::Warning("Could not remove the old file " + old.string() + ": " +
                                 error.message());
        }
    }
    return {};
}
