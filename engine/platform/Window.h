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

    // Whether the system stretches the window's surface over its place on the screen itself, at
    // no cost to the game: a browser's compositor scales the canvas's backing store to the
    // canvas's size on the page. There a render scale is the surface's own size, and the whole
    // frame, the UI included, is drawn at it. A desktop window's pixels are the screen's: there
    // the world alone is drawn smaller and stretched (SceneRenderer::SetRenderScale).
    bool StretchesSurface() const;
    // Makes the surface `scale` (0.25 to 1) times the screen's pixels on each side, from now on;
    // nothing where the system does not stretch it.
    void SetSurfaceScale(float scale);
    // Puts the surface back to its scale when the system has resized it (a browser does on every
    // resize of its window); true when it did, so that the drawable size has changed.
    bool HoldSurfaceScale();
    // The lowest render scale at which the UI stays sharp: on a stretched surface 1.5 of the
    // screen's pixels to a point (0.5 on a phone of 3 pixels a point, 1 on a screen of one);
    // elsewhere, where the UI keeps the screen's pixels, the render scale chooser's own floor.
    float LowestRenderScale(float chooserFloor) const;

    void SwapBuffers();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    gl::Profile profile_ = gl::Profile::ES3;
    float surfaceScale_ = 1.0f;
};

}  // namespace engine
