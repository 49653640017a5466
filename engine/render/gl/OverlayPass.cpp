#include "engine/render/gl/OverlayPass.h"

#include <cstddef>

#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"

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

constexpr const char* FRAGMENT = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float coverage = vUv.x < 0.0 ? 1.0 : texture(uAtlas, vUv).r;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

OverlayPass::OverlayPass(Profile profile, const FontAtlas& font)
    : program_(profile, VERTEX, FRAGMENT, "overlay"),
      screenSize_(program_.Uniform("uScreenSize")),
      atlas_(program_.Uniform("uAtlas")) {
    GenTextures(1, &texture_);
    BindTexture(GL_TEXTURE_2D, texture_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::ATLAS_SIZE, FontAtlas::ATLAS_SIZE, 0, GL_RED,
               GL_UNSIGNED_BYTE, font.pixels().data());
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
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
    DeleteBuffers(1, &buffer_);
    DeleteVertexArrays(1, &vao_);
}

void OverlayPass::Draw(const ScreenOverlay& overlay, glm::ivec2 drawableSize) {
    const auto& vertices = overlay.vertices();
    if (vertices.empty()) {
        return;
    }
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    Uniform2f(screenSize_, static_cast<GLfloat>(drawableSize.x),
              static_cast<GLfloat>(drawableSize.y));
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, texture_);
    Uniform1i(atlas_, 0);
    BindVertexArray(vao_);
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    BufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(vertices.size() * sizeof(ScreenOverlay::Vertex)),
               vertices.data(), GL_STREAM_DRAW);
    DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    BindVertexArray(0);
    Disable(GL_BLEND);
}

}  // namespace engine::gl
