#pragma once

#include <SDL.h>

#include <cstdlib>

namespace testing_support {

// Prepares the process for GL tests: Mesa renders offscreen through EGL unless the caller chose
// a video driver, so no display is needed. Closing the last GL window would unload Mesa's driver
// with memory it still holds, which the leak checker then reports from an unknown module;
// holding the library for the whole run keeps that memory reachable.
inline void UseOffscreenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static const bool held =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)held;
}

}  // namespace testing_support
