#pragma once

namespace engine {

// What only developers see, shown on request: the frame-rate label. A World service that the
// runtime provides; the window's --fps sets it at start and F3 flips it while playing.
struct DeveloperView {
    bool frameRateShown = false;
};

}  // namespace engine
