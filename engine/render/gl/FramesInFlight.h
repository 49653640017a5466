#pragma once

#include "engine/render/gl/Gl.h"

namespace engine::gl {

// Holds the drawing of presented frames at most one frame behind the loop that asks for them.
// Drawing runs on behind the calls that ask for it, and where nothing else holds it back (a
// window on the offscreen driver presents nothing, a screenshot's frames do not wait for the
// clock) every frame's commands and buffers would queue without end. Make and destroy it with
// the context current.
class FramesInFlight {
public:
    FramesInFlight() = default;
    ~FramesInFlight();
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    // After a frame is presented: waits until the frame before it is drawn, then marks this one,
    // so the next frame's calls overlap this one's drawing but never run further ahead.
    void Presented();

private:
    GLsync previous_ = nullptr;
};

}  // namespace engine::gl
