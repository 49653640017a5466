/*
 * Feeds hand-made SDL window events to a WindowActivity and checks when the game pauses, quits,
 * measures its window again or redraws a still picture. No real window is opened, and the time is
 * passed in as plain seconds, so nothing waits. The Take calls use up what they report, so the
 * order of events and checks within a test matters.
 */
#include "engine/platform/WindowActivity.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

constexpr std::uint32_t WINDOW = 7;

// The event is zeroed first, so that only the type, the window id and the kind of event are set.
SDL_Event WindowEvent(SDL_WindowEventID what, std::uint32_t window = WINDOW) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = static_cast<std::uint8_t>(what);
    return e;
}

// Keeps one activity together with the Input it lets go of, so that both carry over from event to
// event.
struct Window {
    engine::WindowActivity activity{WINDOW};
    engine::Input input;
    void Happen(SDL_WindowEventID what, std::uint32_t window = WINDOW) {
        activity.Handle(WindowEvent(what, window), input);
    }
};

TEST(WindowActivity, StandsStillWithoutFocusOrMinimisedAndLetsGoOfTheInput) {
    Window w;
    EXPECT_FALSE(w.activity.paused());
    w.input.PressPointer({10, 10});
    w.Happen(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(w.activity.paused());
    EXPECT_FALSE(w.input.pointerHeld());
    // Focus comes back first, so that the pause checked next can only come from minimising.
    w.Happen(SDL_WINDOWEVENT_FOCUS_GAINED);
    w.Happen(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(w.activity.paused());
    w.Happen(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(w.activity.paused());
    // The same event that paused the game above, now with window id 8 instead of 7.
    w.Happen(SDL_WINDOWEVENT_FOCUS_LOST, WINDOW + 1);
    EXPECT_FALSE(w.activity.paused()) << "another window's focus";
    w.Happen(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(w.activity.quit());
}

TEST(WindowActivity, RedrawsWhenAskedWhileStandingStillAtMostEveryTenthOfASecond) {
    Window w;
    w.Happen(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_FALSE(w.activity.TakeRedraw(0.0)) << "a running game draws its next frame anyway";
    w.Happen(SDL_WINDOWEVENT_FOCUS_LOST);
    // The expose sent while the game was running is not kept for the pause that follows.
    EXPECT_FALSE(w.activity.TakeRedraw(0.5)) << "nothing asked: the last frame is still shown";
    w.Happen(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(w.activity.TakeRedraw(1.0));
    EXPECT_FALSE(w.activity.TakeRedraw(1.01)) << "once per request";
    // A window dragged across it: many requests, few redraws.
    for (const double at : {1.02, 1.04, 1.06}) {
        // The last redraw was at 1.0, so these come 0.02 to 0.06 s after it and are held back; at
        // 1.1 the tenth of a second has passed and the three requests yield a single redraw.
        w.Happen(SDL_WINDOWEVENT_EXPOSED);
        EXPECT_FALSE(w.activity.TakeRedraw(at)) << at;
    }
    EXPECT_TRUE(w.activity.TakeRedraw(1.1)) << "the request waited";
    EXPECT_FALSE(w.activity.TakeRedraw(1.5));
}

TEST(WindowActivity, AResizeWhileStandingStillIsMeasuredAndRedrawnButNotWhileMinimised) {
    Window w;
    EXPECT_TRUE(w.activity.TakeResized()) << "measured at the start";
    EXPECT_FALSE(w.activity.TakeResized());
    w.Happen(SDL_WINDOWEVENT_FOCUS_LOST);
    w.Happen(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_TRUE(w.activity.TakeResized());
    // No expose was sent: the size change alone asks for the redraw.
    EXPECT_TRUE(w.activity.TakeRedraw(1.0));

    w.Happen(SDL_WINDOWEVENT_MINIMIZED);
    w.Happen(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_FALSE(w.activity.TakeRedraw(2.0)) << "nothing to see";
    w.Happen(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(w.activity.paused()) << "still without focus";
    // Due without a new expose after the restore, and 1.1 s after the redraw at 1.0.
    EXPECT_TRUE(w.activity.TakeRedraw(2.1));
}

}  // namespace
