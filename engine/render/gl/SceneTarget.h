#pragma once

#include <glm/vec2.hpp>

#include "engine/render/gl/Gl.h"

namespace engine::gl {

// An offscreen colour and depth target that the world is drawn into at a lower resolution than
// the window, then stretched over the window's framebuffer with linear filtering. Its storage is
// made on first use and remade only when the size changes. Make and destroy it with the context
// current.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes this the framebuffer drawn into, `size` pixels large, with its viewport. Throws
    // std::runtime_error when the context cannot make such a framebuffer.
    void Bind(glm::ivec2 size);
    // Stretches the picture over the default framebuffer's `windowSize` pixels and makes that the
    // framebuffer drawn into, with its viewport.
    void PresentTo(glm::ivec2 windowSize) const;

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0, 0};
};

}  // namespace engine::gl
