/*
 * Opens an SDL window together with an OpenGL context and closes both again. The constructor tries
 * the given profiles in order, asking for the context attributes anew for each, and keeps the
 * first window and context that succeed as a pair. GL functions are loaded last, once a context is
 * current. The remaining methods query or present that pair.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// SDL reads these attributes when it creates the window and the context, so they must be set
// before SDL_CreateWindow.
void RequestContext(gl::Profile profile) {
    const bool es = profile == gl::Profile::ES3;
    // Clears what the previous attempt asked for, so a failed ES request leaves nothing behind in
    // the core one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

Window::Window(const std::string& title, glm::ivec2 size,
               const std::vector<gl::Profile>& profiles) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    std::string reasons;
    for (gl::Profile profile : profiles) {
        RequestContext(profile);
        window_ = SDL_CreateWindow(
            title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ != nullptr) {
            context_ = SDL_GL_CreateContext(window_);
            if (context_ != nullptr) {
                profile_ = profile;
                break;
            }
            // The window was made with this profile's attributes, so the next attempt starts with
            // a fresh one.
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        reasons += std::string(reasons.empty() ? "" : "; ") +
                   (profile == gl::Profile::ES3 ? "OpenGL ES 3.0: " : "OpenGL 3.3 core: ") +
                   SDL_GetError();
    }
    // An empty profile list ends here too, with nothing between the brackets of the message.
    if (context_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create a GL context (" + reasons + ")");
    }
#ifndef __EMSCRIPTEN__
    // The window loop caps the frame rate itself; waiting for the display as well would stall
    // it on screens that refresh at other rates. (A browser paces frames with its own.)
    SDL_GL_SetSwapInterval(0);
#endif
    // The destructor does not run for a constructor that throws, so the context, window and
    // subsystem are released by hand, in the destructor's order.
    try {
        gl::Load(&SDL_GL_GetProcAddress);
    } catch (...) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(window_);
}

std::string Window::description() const {
    // A std::string must not be built from a null pointer, so a missing name becomes "?".
    auto text = [](GLenum name) {
        const GLubyte* s = gl::GetString(name);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
