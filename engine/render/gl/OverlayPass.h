#pragma once

#include <glm/vec2.hpp>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {
class ScreenOverlay;
}

namespace engine::gl {

// Draws a ScreenOverlay's triangles over the frame with alpha blending, in drawable pixels.
class OverlayPass {
  public:
    explicit OverlayPass(Profile profile);
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    void Draw(const ScreenOverlay& overlay, glm::ivec2 drawableSize);

  private:
    ShaderProgram program_;
    GLint screenSize_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine::gl
