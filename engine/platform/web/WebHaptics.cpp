#include "engine/platform/web/WebHaptics.h"

#include <emscripten.h>

namespace {

// (The page's own script, kept as written: the formatter would split its `!==`.)
// clang-format off

// Browsers without the vibration API (desktop Safari, Firefox on a desktop) have no function.
EM_JS(int, gemisles_can_vibrate, (), {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

// A refused pulse (no gesture yet, a page in the background) is simply not felt.
EM_JS(void, gemisles_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

// clang-format on

}  // namespace

namespace engine::web {

WebHaptics::WebHaptics() : canVibrate_(gemisles_can_vibrate() != 0) {}

void WebHaptics::Pulse(int milliseconds) {
    if (canVibrate_ && milliseconds > 0) {
        gemisles_vibrate(milliseconds);
    }
}

}  // namespace engine::web
