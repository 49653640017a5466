/*
 * Converts between Image, with four bytes a pixel and rows packed without gaps, and PNG files
 * through the stb libraries. Write() checks the image, encodes it to memory and then saves the
 * bytes; Read() returns four channels, whatever the file holds.
 */
#include "engine/render/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

// libstb already holds the implementations; only the declarations are included here.
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

void PngFile::Write(const std::filesystem::path& file, const Image& image) {
    // Casting the width first makes the whole product std::size_t, so large sides do not overflow
    // int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw std::runtime_error(file.string() + ": no image to write");
    }
    // Encoded in memory, then written here: the library's own writing does not report a write
    // that fails as the file closes (a full disk).
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        throw std::runtime_error(file.string() + ": cannot encode the PNG file");
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    bool written = out != nullptr && std::fwrite(png.data(), 1, png.size(), out) == png.size();
    // fclose() comes before the earlier result in the condition, so an opened file is closed even
    // after a short write. It also flushes the last buffered bytes, so its result counts.
    written = out != nullptr && std::fclose(out) == 0 && written;
    if (!written) {
        throw std::runtime_error(file.string() +
                                 ": cannot write the PNG file: " + std::strerror(errno));
    }
}

Image PngFile::Read(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The owner frees the pixels with stb's own function, also if the copy below throws.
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
