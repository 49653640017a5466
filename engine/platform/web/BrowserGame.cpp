#include "engine/platform/web/BrowserGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/WindowSession.h"

// The page's optional hooks (BrowserGame.h), in PageHooks.js.
extern "C" {
void gemisles_page_shown();
void gemisles_page_stopped(int status);
void gemisles_page_context_restored();
}

namespace engine::web {
namespace {

// The session the page plays, for the state hook; owned by the browser's main loop.
WindowSession* playing = nullptr;
// The page has handed the game to another tab (gemisles_stop): it never runs again here.
bool stopped = false;
// The canvas's GL context is lost: no frame runs until the browser gives it back.
bool contextLost = false;

// A lost context draws nothing, so the game stands still until it is back, as in a hidden tab.
// Returning true lets the browser give the context back.
EM_BOOL ContextLost(int /*type*/, const void* /*reserved*/, void* /*user*/) {
    contextLost = true;
    emscripten_pause_main_loop();
    return EM_TRUE;
}

// The context is back with none of the objects it had: the renderer makes them all anew and the
// game goes on from where it stood.
EM_BOOL ContextRestored(int /*type*/, const void* /*reserved*/, void* /*user*/) {
    contextLost = false;
    if (playing == nullptr) {
        return EM_TRUE;
    }
    gemisles_page_context_restored();
    try {
        playing->RecreateRenderer();
    } catch (const std::exception& e) {
        std::cerr << "gemisles: the graphics could not be made again (" << e.what() << ")\n";
        emscripten_cancel_main_loop();
        gemisles_page_stopped(1);
        return EM_TRUE;
    }
    if (!stopped) {
        emscripten_resume_main_loop();
    }
    return EM_TRUE;
}

void PlayFrame(void* arg) {
    auto* session = static_cast<WindowSession*>(arg);
    const int before = session->frames();
    const WindowSession::Tick tick = session->Frame();
    if (before == 0 && session->frames() > 0) {
        gemisles_page_shown();
    }
    if (tick.exit) {
        emscripten_cancel_main_loop();
        playing = nullptr;
        delete session;
        gemisles_page_stopped(*tick.exit);
    }
}

}  // namespace

int PlayInBrowser(const scene::Registry& registry, const WindowOptions& options) {
    int status = 0;
    std::unique_ptr<WindowSession> session =
        WindowSession::Open(registry, options, std::cout, std::cerr, status);
    if (!session) {
        return status;
    }
    playing = session.release();
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, &ContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, &ContextRestored);
    // Frames come with the browser's animation frames (0: at the display's rate); the call
    // returns to the browser, never here.
    emscripten_set_main_loop_arg(&PlayFrame, playing, 0, 1);
    return 0;
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void gemisles_stop() {
    engine::web::stopped = true;
    emscripten_pause_main_loop();
}

// The screen's safe area, in the page's CSS pixels, which the page reads from the browser's CSS
// (env(safe-area-inset-*)) at the first frame and whenever the window changes. The game turns
// them into the canvas's pixels, whatever size its render scale gives the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void gemisles_set_safe_area(float top, float right, float bottom,
                                                            float left) {
    if (engine::web::playing != nullptr) {
        engine::web::playing->SetSafeAreaInsets({top, right, bottom, left});
    }
}

// Fixes the render scale (0.25 to 1), as `gemisles play --render-scale` does: for tests, which
// see the canvas drawn at that size.
extern "C" EMSCRIPTEN_KEEPALIVE void gemisles_fix_render_scale(float scale) {
    if (engine::web::playing != nullptr) {
        engine::web::playing->FixRenderScale(scale);
    }
}

// Sets the frames a second the game aims at (from 1): for tests, which give the frames a budget
// this machine keeps or misses as they choose, and for a page that would rather save the battery.
extern "C" EMSCRIPTEN_KEEPALIVE void gemisles_set_frame_rate(int fps) {
    if (engine::web::playing != nullptr && fps >= 1) {
        engine::web::playing->SetTargetFrameRate(fps);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* gemisles_state() {
    static std::string text;
    text = engine::web::playing != nullptr
               ? engine::HeadlessRunner::State(engine::web::playing->runtime()).dump()
               : std::string("null");
    return text.c_str();
}
