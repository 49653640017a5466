#pragma once

#include <filesystem>
#include <vector>

#include "engine/render/gl/Gl.h"

namespace engine::gl {

// The textures of the world's materials on the GPU: one plain white texel for "no texture", and
// every texture of the library, mipmapped and repeating, uploaded when this is made (the context
// current). Throws std::runtime_error naming a picture that cannot be read.
class MaterialTextures {
public:
    explicit MaterialTextures(const std::filesystem::path& directory);
    ~MaterialTextures();
    MaterialTextures(const MaterialTextures&) = delete;
    MaterialTextures& operator=(const MaterialTextures&) = delete;

    // Binds texture `index` of TextureLibrary::Names() to the active unit; -1 binds the white one.
    void Bind(int index) const;

private:
    GLuint white_ = 0;
    std::vector<GLuint> textures_;
};

}  // namespace engine::gl
