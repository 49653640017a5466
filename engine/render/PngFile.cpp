/*
 * Saves and loads RGBA images through stb, turning its failure results into exceptions. Both
 * directions use four values per pixel in tightly packed rows, so an image from Read() meets the
 * size check in Write().
 */
#include "engine/render/PngFile.h"

#include <memory>
#include <stdexcept>

// libstb already holds the implementations; only the declarations are included here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

void PngFile::Write(const std::filesystem::path& file, const Image& image) {
    // A 2 x 3 image needs exactly 24 values; with fewer, stb would read past the buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw std::runtime_error(file.string() + ": no image to write");
    }
    if (stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        throw std::runtime_error(file.string() + ": cannot write the PNG file");
    }
}

Image PngFile::Read(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb expand the pixels to RGBA, while channels receives the
    // file's own count. The pointer frees stb's buffer even if the copy below throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        throw std::runtime_error(file.string() + ": cannot read the PNG file (" +
                                 stbi_failure_reason() + ")");
    }
    Image image{width, height, {}};
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return image;
}

}  // namespace engine
