/*
 * Drives a WindowSession on the desktop: opens it, then calls Frame until a tick carries an exit
 * status, waiting in between as the tick asks.
 */
#include "engine/platform/WindowRunner.h"

#include <SDL.h>

#include <thread>

#include "engine/platform/WindowSession.h"

namespace engine {

int WindowRunner::Run(const WindowOptions& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    const auto session = WindowSession::Open(registry_, options, out, err, status);
    if (!session) {
        return status;
    }
    for (;;) {
        const WindowSession::Tick tick = session->Frame();
        if (tick.exit) {
            return *tick.exit;
        }
        if (tick.paused) {
            // The null event leaves what arrived in the queue for the next Frame to poll; the
            // timeout lets a deferred redraw come due.
            SDL_WaitEventTimeout(nullptr, 100);
        } else if (tick.nextFrame) {
            std::this_thread::sleep_until(*tick.nextFrame);
        }
    }
}

}  // namespace engine
