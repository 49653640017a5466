/*
 * Paces presented frames with one fence, waited on at the next present.
 */
#include "engine/render/gl/FramesInFlight.h"

namespace engine::gl {

FramesInFlight::~FramesInFlight() {
    if (previous_ != nullptr) {
        DeleteSync(previous_);
    }
}

void FramesInFlight::Presented() {
    if (previous_ != nullptr) {
        // Unflushed, the fence might never signal and the wait never end.
        ClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        DeleteSync(previous_);
    }
    previous_ = FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace engine::gl
