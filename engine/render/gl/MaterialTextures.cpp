/*
 * Loads the library's pictures into GL textures at construction, in the order of its names, so a
 * position in that list is the index Bind takes. An index outside the list selects a one-texel
 * white texture, which leaves a colour multiplied by it unchanged.
 */
#include "engine/render/gl/MaterialTextures.h"

#include <cstdint>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextureLibrary.h"

namespace engine::gl {

namespace {

// Leaves the new texture bound and hands its ownership to the caller; the constructor clears the
// binding after the last upload.
GLuint Upload(const Image& image) {
    GLuint texture = 0;
    GenTextures(1, &texture);
    BindTexture(GL_TEXTURE_2D, texture);
    // Unpack alignment belongs to the context, and OverlayPass sets it to 1 for its font, so it is
    // set again here.
    PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
    // Surfaces run off into the distance: mipmapped, so far tiles blur instead of shimmering;
    // the nearest level, filtered, costs half of blending two under a software renderer.
    GenerateMipmap(GL_TEXTURE_2D);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

}  // namespace

MaterialTextures::MaterialTextures(const std::filesystem::path& directory) {
    const Image white{1, 1, {255, 255, 255, 255}};
    white_ = Upload(white);
    for (std::string_view name : TextureLibrary::Names()) {
        textures_.push_back(Upload(PngFile::Read(directory / (std::string(name) + ".png"))));
    }
    BindTexture(GL_TEXTURE_2D, 0);
}

MaterialTextures::~MaterialTextures() {
    DeleteTextures(1, &white_);
    for (GLuint texture : textures_) {
        DeleteTextures(1, &texture);
    }
}

void MaterialTextures::Bind(int index) const {
    // With three textures, 0 to 2 select one of them, while 3 falls back to white just as -1 does.
    BindTexture(GL_TEXTURE_2D, index >= 0 && static_cast<std::size_t>(index) < textures_.size()
                                   ? textures_[static_cast<std::size_t>(index)]
                                   : white_);
}

}  // namespace engine::gl
