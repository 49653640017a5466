#pragma once

#include <filesystem>

#include "engine/render/Image.h"

namespace engine {

// PNG files of screenshots and reference images. Both throw std::runtime_error naming the file
// and what went wrong.
class PngFile {
public:
    static void Write(const std::filesystem::path& file, const Image& image);
    static Image Read(const std::filesystem::path& file);
};

}  // namespace engine
