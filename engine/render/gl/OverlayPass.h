#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {
class FontAtlas;
class ScreenOverlay;
class SpriteAtlas;
}  // namespace engine

namespace engine::gl {

// Draws a ScreenOverlay's triangles over the frame with alpha blending, in drawable pixels, in
// the order added: flat shapes in their colour, glyphs from the font atlas's texture and sprites
// from the sprite atlas's, tinted by their colour. Each run of triangles of one kind is one call
// of a program that samples only what that kind shows: a flat panel samples no texture, which
// under a software renderer is most of an overlay pixel's cost.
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
    enum Kind { FLAT, GLYPH, SPRITE, KINDS };
    // One kind's program and where its uniforms are.
    struct Program {
        Program(Profile profile, Kind kind);
        ShaderProgram shader;
        GLint screenSize;
        GLint atlas;
    };
    // Consecutive triangles of one kind: corners [first, first + count) of the buffer.
    struct Run {
        Kind kind;
        GLint first;
        GLsizei count;
    };

    // Draws the runs of the buffer's corners from the last Draw.
    void DrawRuns(glm::ivec2 drawableSize);

    std::array<Program, KINDS> programs_;
    std::vector<Run> runs_;
    GLuint texture_ = 0;
    GLuint spriteTexture_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine::gl
