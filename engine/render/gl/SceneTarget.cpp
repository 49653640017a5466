/*
 * Keeps a framebuffer with colour and depth storage that can differ in size from the window. A
 * frame calls Bind, draws, then calls PresentTo, which leaves the default framebuffer bound. The
 * recorded size tells whether the storage can be reused, and zero by zero stands for none.
 */
#include "engine/render/gl/SceneTarget.h"

#include <stdexcept>
#include <string>

namespace engine::gl {

SceneTarget::~SceneTarget() {
    Release();
}

// Works on a target that was never bound too, since GL ignores the name 0 when deleting. Resetting
// names and size makes a second call harmless and the next Bind build afresh.
void SceneTarget::Release() {
    DeleteFramebuffers(1, &framebuffer_);
    DeleteRenderbuffers(1, &colour_);
    DeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {0, 0};
}

void SceneTarget::Bind(glm::ivec2 size) {
    if (size != size_) {
        Release();
        GenFramebuffers(1, &framebuffer_);
        GenRenderbuffers(1, &colour_);
        GenRenderbuffers(1, &depth_);
        BindRenderbuffer(GL_RENDERBUFFER, colour_);
        RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        BindRenderbuffer(GL_RENDERBUFFER, depth_);
        RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        BindRenderbuffer(GL_RENDERBUFFER, 0);
        BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = CheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            BindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            throw std::runtime_error("cannot draw the world offscreen at " +
                                     std::to_string(size.x) + " x " + std::to_string(size.y) +
                                     " (framebuffer status " + std::to_string(status) + ")");
        }
        // Recorded only once the framebuffer is complete, so a failed Bind is tried again from the
        // start next time.
        size_ = size;
    }
    // Needed even when the size is unchanged, because PresentTo binds the default framebuffer.
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Viewport(0, 0, size.x, size.y);
}

void SceneTarget::PresentTo(glm::ivec2 windowSize) const {
    BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied: GL rejects linear filtering for a blit that includes depth.
    BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    Viewport(0, 0, windowSize.x, windowSize.y);
}

}  // namespace engine::gl
