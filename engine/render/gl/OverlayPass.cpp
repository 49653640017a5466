/*
 * Draws the screen overlay, a list of coloured triangles in pixels, over whatever the framebuffer
 * holds. The constructor uploads the glyph and sprite atlases and records the vertex layout; Draw
 * then uploads a frame's vertices and draws them, and DrawAgain repeats them without another
 * upload. Both end in DrawBuffer, which sets all the state the pass needs. Plain shapes, glyphs
 * and sprites share one call because the texture coordinate itself tells the shader which of them
 * it is.
 */
#include "engine/render/gl/OverlayPass.h"

#include <cstddef>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::gl {

namespace {

// Maps pixels, with the origin at the top left and y downwards, to clip space, where y points up.
// On an 800 by 600 screen (0, 0) becomes (-1, 1) and (400, 300) becomes (0, 0).
constexpr const char* VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreenSize;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

// The range of vUv.x picks the source: below 0 is plain colour, 0 up to 2 the glyph atlas, 2 and
// above the sprite atlas shifted by 2, so 2.25 samples it at 0.25. A glyph's single channel is
// spread to all four, acting as premultiplied coverage: 0.5 under the colour (1, 0, 0, 0.5) gives
// (0.25, 0, 0, 0.25).
constexpr const char* FRAGMENT = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
    // Both sampled everywhere, so that the sprites' mipmap level is chosen from smooth slopes.
    vec4 glyph = vec4(texture(uAtlas, vUv).r);
    vec4 sprite = texture(uSprites, vUv - vec2(2.0, 0.0));
    vec4 texel = vUv.x < 0.0 ? vec4(1.0) : (vUv.x >= 2.0 ? sprite : glyph);
    // Premultiplied alpha, as the sprites are stored.
    fragColor = texel * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

}  // namespace

OverlayPass::OverlayPass(Profile profile, const FontAtlas& font, const SpriteAtlas& sprites)
    : program_(profile, VERTEX, FRAGMENT, "overlay"),
      screenSize_(program_.Uniform("uScreenSize")),
      atlas_(program_.Uniform("uAtlas")),
      spriteAtlas_(program_.Uniform("uSprites")) {
    GenTextures(1, &texture_);
    BindTexture(GL_TEXTURE_2D, texture_);
    // Glyph pixels are one byte each with rows packed tight; an alignment of 4 would expect
    // padding after any row whose width is not a multiple of 4.
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::ATLAS_WIDTH, FontAtlas::ATLAS_HEIGHT, 0, GL_RED,
               GL_UNSIGNED_BYTE, font.pixels().data());
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Sprites shrink on small screens: mipmapped, so they stay smooth. The levels come drawn
    // from the build, which spares the start-up making them.
    GenTextures(1, &spriteTexture_);
    BindTexture(GL_TEXTURE_2D, spriteTexture_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const std::vector<Image>& levels = sprites.levels();
    for (std::size_t level = 0; level < levels.size(); ++level) {
        TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, levels[level].width,
                   levels[level].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].rgba.data());
    }
    // A mipmapped filter needs every level up to the maximum, which by default reaches down to a
    // single texel. Capping it at the last level uploaded keeps the texture complete.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    BindTexture(GL_TEXTURE_2D, 0);

    GenVertexArrays(1, &vao_);
    BindVertexArray(vao_);
    GenBuffers(1, &buffer_);
    // Must be bound before the attribute pointers below, which record it; its storage comes with
    // each Draw.
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    using Vertex = ScreenOverlay::Vertex;
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    BindVertexArray(0);
}

OverlayPass::~OverlayPass() {
    DeleteTextures(1, &texture_);
    DeleteTextures(1, &spriteTexture_);
    DeleteBuffers(1, &buffer_);
    DeleteVertexArrays(1, &vao_);
}

void OverlayPass::Draw(const ScreenOverlay& overlay, glm::ivec2 drawableSize) {
    const auto& vertices = overlay.vertices();
    // Set before the early return, so that after an empty overlay DrawAgain draws nothing rather
    // than older vertices.
    uploaded_ = static_cast<GLsizei>(vertices.size());
    if (vertices.empty()) {
        return;
    }
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the whole storage each time, so the list may grow or shrink freely and earlier
    // draws still read their own data.
    BufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(vertices.size() * sizeof(ScreenOverlay::Vertex)),
               vertices.data(), GL_STREAM_DRAW);
    DrawBuffer(uploaded_, drawableSize);
}

// The vertices stay in pixels, so the size given here decides where they land: a point at (400,
// 300) is the centre of 800 by 600 but the bottom right corner of 400 by 300.
void OverlayPass::DrawAgain(glm::ivec2 drawableSize) {
    if (uploaded_ > 0) {
        DrawBuffer(uploaded_, drawableSize);
    }
}

void OverlayPass::DrawBuffer(GLsizei count, glm::ivec2 drawableSize) {
    // Depth testing and culling stay off afterwards, while blending is turned off again at the
    // end; a later pass that needs either must enable it.
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    // The framebuffer's own alpha is kept, so screenshots stay opaque.
    BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Uniforms go to the program in use, so this comes before they are set.
    program_.Use();
    Uniform2f(screenSize_, static_cast<GLfloat>(drawableSize.x),
              static_cast<GLfloat>(drawableSize.y));
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, texture_);
    Uniform1i(atlas_, 0);
    ActiveTexture(GL_TEXTURE1);
    BindTexture(GL_TEXTURE_2D, spriteTexture_);
    Uniform1i(spriteAtlas_, 1);
    // Back to unit 0, so that later texture binds which assume it do not land on the sprites'
    // unit.
    ActiveTexture(GL_TEXTURE0);
    BindVertexArray(vao_);
    DrawArrays(GL_TRIANGLES, 0, count);
    BindVertexArray(0);
    Disable(GL_BLEND);
}

}  // namespace engine::gl
