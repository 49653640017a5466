#include "engine/platform/web/BrowserGame.h"

#include <emscripten.h>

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
}

namespace engine::web {
namespace {

// The session the page plays, for the state hook; owned by the browser's main loop.
WindowSession* playing = nullptr;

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
    // Frames come with the browser's animation frames (0: at the display's rate); the call
    // returns to the browser, never here.
    emscripten_set_main_loop_arg(&PlayFrame, playing, 0, 1);
    return 0;
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* gemisles_state() {
    static std::string text;
    text = engine::web::playing != nullptr
               ? engine::HeadlessRunner::State(engine::web::playing->runtime()).dump()
               : std::string("null");
    return text.c_str();
}
