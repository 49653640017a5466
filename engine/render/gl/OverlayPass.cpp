#include "engine/render/gl/OverlayPass.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::gl {

namespace {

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

// One source for the three kinds; GLYPH or SPRITE picks the atlas, neither is a flat shape.
constexpr const char* FRAGMENT = R"(
in vec4 vColor;
in vec2 vUv;
#if defined(GLYPH) || defined(SPRITE)
uniform sampler2D uAtlas;
#endif
out vec4 fragColor;
void main() {
    // Premultiplied alpha, as the sprites are stored.
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
#if defined(GLYPH)
    fragColor *= texture(uAtlas, vUv).r;
#elif defined(SPRITE)
    fragColor *= texture(uAtlas, vUv - vec2(2.0, 0.0));
#endif
}
)";

}  // namespace

OverlayPass::Program::Program(Profile profile, Kind kind)
    : shader(profile, VERTEX,
             std::string(kind == GLYPH    ? "#define GLYPH\n"
                         : kind == SPRITE ? "#define SPRITE\n"
                                          : "") +
                 FRAGMENT,
             kind == GLYPH    ? "overlay glyphs"
             : kind == SPRITE ? "overlay sprites"
                              : "overlay"),
      screenSize(shader.Uniform("uScreenSize")),
      atlas(shader.Uniform("uAtlas")) {}

OverlayPass::OverlayPass(Profile profile, const FontAtlas& font, const SpriteAtlas& sprites)
    : programs_{Program(profile, FLAT), Program(profile, GLYPH), Program(profile, SPRITE)} {
    GenTextures(1, &texture_);
    BindTexture(GL_TEXTURE_2D, texture_);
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
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    BindTexture(GL_TEXTURE_2D, 0);

    GenVertexArrays(1, &vao_);
    BindVertexArray(vao_);
    GenBuffers(1, &buffer_);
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
    // A triangle's kind is its first corner's (a glyph's u is in [0, 1], a sprite's from
    // SPRITE_U, a flat shape's below 0).
    runs_.clear();
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const float u = vertices[i].uv.x;
        const Kind kind = u < 0.0f ? FLAT : u >= ScreenOverlay::SPRITE_U ? SPRITE : GLYPH;
        if (runs_.empty() || runs_.back().kind != kind) {
            runs_.push_back({kind, static_cast<GLint>(i), 0});
        }
        runs_.back().count += 3;
    }
    if (runs_.empty()) {
        return;
    }
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    BufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(vertices.size() * sizeof(ScreenOverlay::Vertex)),
               vertices.data(), GL_STREAM_DRAW);
    DrawRuns(drawableSize);
}

void OverlayPass::DrawAgain(glm::ivec2 drawableSize) {
    if (!runs_.empty()) {
        DrawRuns(drawableSize);
    }
}

void OverlayPass::DrawRuns(glm::ivec2 drawableSize) {
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    // The framebuffer's own alpha is kept, so screenshots stay opaque.
    BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    for (const Program& program : programs_) {
        program.shader.Use();
        Uniform2f(program.screenSize, static_cast<GLfloat>(drawableSize.x),
                  static_cast<GLfloat>(drawableSize.y));
        Uniform1i(program.atlas, 0);
    }
    ActiveTexture(GL_TEXTURE0);
    BindVertexArray(vao_);
    // Programs and textures change only where the kind does.
    for (const Run& run : runs_) {
        programs_[run.kind].shader.Use();
        if (run.kind != FLAT) {
            BindTexture(GL_TEXTURE_2D, run.kind == GLYPH ? texture_ : spriteTexture_);
        }
        DrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    BindVertexArray(0);
    Disable(GL_BLEND);
}

}  // namespace engine::gl
