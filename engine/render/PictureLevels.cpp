/*
 * Loads a picture's levels from the largest down and checks each against the one before, so a
 * caller gets a complete, matching chain or an exception.
 */
#include "engine/render/PictureLevels.h"

#include <stdexcept>
#include <string>

#include "engine/render/PngFile.h"

namespace engine {

std::vector<Image> PictureLevels::Read(const std::filesystem::path& directory,
                                       std::string_view name, int count) {
    std::vector<Image> levels;
    levels.reserve(static_cast<std::size_t>(count));
    for (int level = 0; level < count; ++level) {
        const std::string suffix = level == 0 ? ".png" : ".mip" + std::to_string(level) + ".png";
        const std::filesystem::path file = directory / (std::string(name) + suffix);
        levels.push_back(PngFile::Read(file));
        if (level > 0) {
            // The new level is already at the back, so the one above it is second from the end.
            const Image& above = levels[levels.size() - 2];
            const Image& image = levels.back();
            // A 5 x 3 picture must be followed by 2 x 1 and then 1 x 1, where further levels stay.
            if (image.width != Half(above.width) || image.height != Half(above.height)) {
                throw std::runtime_error(file.string() + ": mipmap level " + std::to_string(level) +
                                         " is " + std::to_string(image.width) + " x " +
                                         std::to_string(image.height) + " pixels, expected " +
                                         std::to_string(Half(above.width)) + " x " +
                                         std::to_string(Half(above.height)));
            }
        }
    }
    return levels;
}

}  // namespace engine
