/*
 * Turns a window that fails to open into a skipped benchmark.
 */
#include "bench/support/OffscreenWindow.h"

#include <cstdlib>
#include <exception>

namespace bench_support {

std::unique_ptr<engine::Window> OpenOffscreenWindow(benchmark::State& state, glm::ivec2 size) {
    // Set before the window is made, because SDL chooses its driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        return std::make_unique<engine::Window>("bench", size);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

}  // namespace bench_support
