#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <optional>

#include "engine/platform/ReplayFile.h"

namespace engine::scene {
class DataOverrides;
class Registry;
}  // namespace engine::scene

namespace engine {

// What `gemisles play` runs: a scene in a window, fed with the mouse, touch and keyboard.
struct WindowOptions {
    std::filesystem::path scene;
    std::uint64_t seed = 1;
    glm::ivec2 size{1280, 720};
    // Stop after this many frames (otherwise when the window closes).
    std::optional<int> frames;
    // Write the last frame to this PNG file and exit. Frames then advance by a fixed step of
    // 1 / the target frame rate, as fast as they render, so the picture does not depend on
    // the machine's speed.
    std::optional<std::filesystem::path> screenshot;
    // Without sound; a screenshot is always silent.
    bool mute = false;
    // Show the frame rate from the start (F3 shows or hides it while playing).
    bool showFrameRate = false;
    // Timed inputs (SimScript's file), played over the window's own: a designer's way to show
    // or take a picture of a given moment (a panel open, the advert) at any window size. Its
    // times are the game's real time, so with a screenshot's fixed steps the same script gives
    // the same picture.
    std::optional<std::filesystem::path> script;
    // Record the game for `gemisles replay` to this file.
    std::optional<std::filesystem::path> record;
    // Show this recording instead of taking the window's input: its scene, seed, starting
    // progress (in a temporary data directory), window size, steps and input, its state checked
    // against the recorded hashes.
    std::optional<std::filesystem::path> replay;
    RecordingSetup recording;
    // Reload the scene whenever a file it was read from changes on disk, keeping the game
    // (SceneReload); a change that does not load shows its errors over the game, which plays on.
    // The game then also plays on while another window has the focus (not while minimised), so
    // that an edit shows while the editor is in front.
    bool watch = false;
    // The fraction of the window's pixels the world's 3D is drawn at (MIN_RENDER_SCALE..1). Left
    // empty, the game chooses it from the measured frame time (RenderScaleChooser); a screenshot
    // is then drawn at 1, so that it does not depend on the machine's speed.
    std::optional<float> renderScale;
    // Values set in place of what the scene and project files hold, again after each reload
    // (not owned; none when null). A replay shows its recording as it was played, without them.
    scene::DataOverrides* overrides = nullptr;
};

// The desktop's window loop (the frames themselves are WindowSession's): each frame gathers the
// window's events into the world's input, steps the world by the measured frame time, renders it
// through the main camera and waits out the rest of the frame at the world's target frame rate.
// While the window has lost focus or is minimised no frame is stepped, and the time spent so is not
// counted; when the system asks for the window to be drawn meanwhile (uncovered, resized,
// restored), the last frame is drawn again without stepping, at most ten times a second
// (WindowActivity).
class WindowRunner {
public:
    explicit WindowRunner(const scene::Registry& registry) : registry_(registry) {}

    // Runs until the window closes or the frames are done; returns the process exit status (a
    // replay whose state differs from the recording's ends with ReplayRunner::DIFFERS).
    // Problems go to `err`, a line about the context to `out`.
    int Run(const WindowOptions& options, std::ostream& out, std::ostream& err);

private:
    const scene::Registry& registry_;
};

}  // namespace engine
