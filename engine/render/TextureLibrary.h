#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

// The textures the build drew from the project's texture folder (NAME.svg, a PNG for each
// mipmap level), by name. The names are known without loading anything, for the scene check; the
// renderer uploads every picture with its levels when it is made (gl/MaterialTextures.h).
class TextureLibrary {
public:
    // Every texture the build drew, in alphabetical order.
    static std::span<const std::string_view> Names();
    // The position of `name` in Names(), or -1 for a name the build did not draw.
    static int IndexOf(std::string_view name);
    // How many mipmap levels the build drew of each (see PictureLevels).
    static int LevelCount();
    // The folder holding the drawn pictures.
    static std::filesystem::path PictureDirectory();
};

}  // namespace engine
