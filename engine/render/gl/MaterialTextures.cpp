#include "engine/render/gl/MaterialTextures.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PictureLevels.h"
#include "engine/render/TextureLibrary.h"

namespace engine::gl {

namespace {

// Surfaces run off into the distance: mipmapped, so far tiles blur instead of shimmering; the
// nearest level, filtered, costs half of blending two under a software renderer. The levels come
// drawn from the build, which spares the start-up making them.
GLuint Upload(const std::vector<Image>& levels) {
    GLuint texture = 0;
    GenTextures(1, &texture);
    BindTexture(GL_TEXTURE_2D, texture);
    PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const Image& image = levels[level];
        TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, image.width, image.height, 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

}  // namespace

MaterialTextures::MaterialTextures(const std::filesystem::path& directory) {
    white_ = Upload({Image{1, 1, {255, 255, 255, 255}}});
    for (std::string_view name : TextureLibrary::Names()) {
        textures_.push_back(
            Upload(PictureLevels::Read(directory, name, TextureLibrary::LevelCount())));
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
