#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/ReplayChecker.h"
#include "engine/platform/ReplayFile.h"
#include "engine/platform/ReplayReader.h"
#include "engine/platform/ReplayRecorder.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScratchDataDirectory.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SimScript.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowActivity.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderScaleChooser.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/gl/FramesInFlight.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace audio {
class SdlSoundOutput;
}

// A game in a window, one frame at a time: the window loop's state and its body. The desktop's
// loop (WindowRunner) calls Frame and waits between calls; a browser calls Frame from its own
// animation frames and never waits.
class WindowSession {
public:
    using Clock = std::chrono::steady_clock;

    // What a frame asks of the loop that called it.
    struct Tick {
        // The game is over, with this exit status.
        std::optional<int> exit;
        // The game stands still (the window lost focus or is minimised): wait for events.
        bool paused = false;
        // Otherwise when the next frame is due (the frame's start plus the target's budget), or
        // empty for at once.
        std::optional<Clock::time_point> nextFrame;

        static Tick Exit(int status) { return {status, false, std::nullopt}; }
        static Tick Paused() { return {std::nullopt, true, std::nullopt}; }
        static Tick Next(std::optional<Clock::time_point> at) { return {std::nullopt, false, at}; }
    };

    // Opens the window and loads the scene. Returns nothing, with the reasons written to `err`
    // and `status` set, when either fails.
    static std::unique_ptr<WindowSession> Open(const scene::Registry& registry,
                                               const WindowOptions& options, std::ostream& out,
                                               std::ostream& err, int& status);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    Tick Frame();

    // Drops the renderer and every GL object it made (programs, buffers, textures, atlases) and
    // makes them anew on the current context, at the same render scale: for a context that was
    // lost and given back (a browser's), whose objects are gone. The game's state is untouched.
    void RecreateRenderer();

    // The screen's safe area in the window's points (a browser's env(safe-area-inset-*)), handed
    // to the UI in the drawable's pixels now and whenever the drawable's size changes.
    void SetSafeAreaInsets(const ui::UISystem::Insets& points);

    // Frames the game aims at a second from now on (the scene sets its own as it starts); the
    // render scale's budget follows.
    void SetTargetFrameRate(int fps);

    // Draws at `scale` from the next frame on and stops choosing it, as `--render-scale` does.
    void FixRenderScale(float scale);

    Runtime& runtime() { return *runtime_; }
    // Frames stepped so far.
    int frames() const { return frame_; }

private:
    WindowSession(const scene::Registry& registry, const WindowOptions& options,
                  std::unique_ptr<ReplayReader> replay, std::ostream& out, std::ostream& err);
    // Ends the recording and checks the replay, whatever ends the game, so that a failing game
    // can be replayed; returns the exit status.
    int Finish(int status);
    // Offers the renderer's font and sprite atlases to the world.
    void ProvideRendererServices();
    // Feeds the chooser one frame's work against the frame's budget, `target` seconds.
    void ChooseRenderScale(double target, Clock::duration work);
    // Draws at `scale` from the next frame: the window's surface at that size where the system
    // stretches it (and with it the UI's screen), the world alone into a smaller picture
    // stretched over the window elsewhere.
    void SetRenderScale(float scale);
    // The drawable's size changed: the input's pixels and the safe area follow it.
    void SurfaceResized();
    void ApplySafeArea();

    WindowOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<ReplayReader> replay_;
    // The replay's next frame, read ahead; empty once the recording has ended.
    std::optional<ReplayStep> replayStep_;
    Clock::time_point begun_;
    Window window_;
    std::unique_ptr<SceneRenderer> renderer_;
    gl::FramesInFlight framesInFlight_;
    ScreenOverlay overlay_;
    std::optional<ScratchDataDirectory> replayData_;
    std::unique_ptr<Runtime> runtime_;
    std::optional<SdlInput> sdlInput_;
    std::optional<ReplayRecorder> recorder_;
    std::optional<ReplayChecker> checker_;
    std::optional<SimScript> script_;
    std::optional<std::string> differs_;
    // Made at the first frame, when the scene has set its target frame rate.
    std::optional<RenderScaleChooser> chooser_;
    ui::UISystem::Insets safeAreaPoints_;
    bool screenshot_ = false;
    // The device the sound goes to, when there is one (the runtime owns it).
    audio::SdlSoundOutput* soundDevice_ = nullptr;
    // Whether the sound is held because the game stands still.
    bool soundHeld_ = false;
    bool chooseScale_ = false;
    int frames_ = -1;
    int frame_ = 0;
    WindowActivity activity_;
    Clock::time_point opened_;
    Clock::time_point last_;
};

}  // namespace engine
