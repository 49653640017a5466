#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// A picture the build drew with its mipmap levels (engine/CMakeLists.txt): NAME.png, then
// NAME.mip1.png, NAME.mip2.png ..., each half the one before on each side, rounded down and at
// least a pixel, as GL expects a texture's levels.
class PictureLevels {
public:
    // Levels 0 to `count` - 1 of `name` in `directory`; throws std::runtime_error naming a file
    // that cannot be read or whose size is not half the level before.
    static std::vector<Image> Read(const std::filesystem::path& directory, std::string_view name,
                                   int count);
    // The size a level has in GL below a level of `size` pixels: half, rounded down, at least 1.
    static int Half(int size) { return size > 1 ? size / 2 : 1; }
};

}  // namespace engine
