#pragma once

#include <glm/vec2.hpp>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {
class FontAtlas;
class ScreenOverlay;
class SpriteAtlas;
}  // namespace engine

namespace engine::gl {

// Draws a ScreenOverlay's triangles over the frame with alpha blending, in drawable pixels, in
// one call: flat shapes in their colour, glyphs from the font atlas's texture and sprites from
// the sprite atlas's, tinted by their colour.
class OverlayPass {
public:
    OverlayPass(Profile profile, const FontAtlas& font, const SpriteAtlas& sprites);
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    void Draw(const ScreenOverlay& overlay, glm::ivec2 drawableSize);
    // Draws the triangles of the last Draw again, from the copy already on the GPU.
    void DrawAgain(glm::ivec2 drawableSize);

private:
    // Draws the first `count` triangles' corners held in the buffer.
    void DrawBuffer(GLsizei count, glm::ivec2 drawableSize);

    ShaderProgram program_;
    GLint screenSize_;
    GLint atlas_;
    GLint spriteAtlas_;
    GLuint texture_ = 0;
    GLuint spriteTexture_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    // The corners the buffer holds from the last Draw.
    GLsizei uploaded_ = 0;
};

}  // namespace engine::gl
