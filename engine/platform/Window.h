#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/render/gl/Gl.h"

struct SDL_Window;

namespace engine {

// A resizable, high-DPI-aware window with a current GL context: OpenGL ES 3.0 when the system
// offers it, else desktop OpenGL 3.3 core. With SDL_VIDEODRIVER=offscreen it needs no display
// (Mesa through EGL). Throws std::runtime_error with the system's reasons when no context of
// the kinds asked for can be made.
class Window {
public:
    // Tries the profiles in order; tests ask for one alone to check both.
    Window(const std::string& title, glm::ivec2 size,
           const std::vector<gl::Profile>& profiles = {gl::Profile::ES3, gl::Profile::Core33});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    gl::Profile profile() const { return profile_; }
    // The size in pixels that GL draws into, and in the window system's points (smaller on
    // high-DPI screens); pointer positions arrive in points.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    std::uint32_t id() const;
    // What the context is, as the driver names it ("OpenGL ES 3.2 Mesa ... llvmpipe").
    std::string description() const;

    void SwapBuffers();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    gl::Profile profile_ = gl::Profile::ES3;
};

}  // namespace engine
