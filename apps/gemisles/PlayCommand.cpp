/*
 * Defines the play subcommand: its options fill a shared WindowOptions while the line is parsed,
 * and the callback then runs the game from it. Before the window runner starts, the callback
 * checks the --set values, makes sure there is a display unless a screenshot was asked for, and
 * picks the seed. An early stop has its reason on the voiced error stream and its code in status,
 * which the callback holds by reference and which must therefore outlive the parse.
 */
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/gemisles/CommandVoice.h"
#include "apps/gemisles/Commands.h"
#include "apps/gemisles/GameRecording.h"
#include "apps/gemisles/OptionChecks.h"
#include "apps/gemisles/SceneOverrides.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/RenderScaleChooser.h"
#include "game/composition/GameTypes.h"

namespace gemisles {
namespace {

// A render scale is a plain decimal number within the range the renderer draws at; anything else
// (a word, "nan", "inf", a number out of range) is refused rather than clamped.
const CLI::Validator RENDER_SCALE{
    [](std::string& text) {
        float scale = 0.0f;
        const char* end = text.data() + text.size();
        // The fixed format takes no exponent: for "5e-1" parsing stops at the e and the leftover
        // text refuses it.
        const auto [at, error] = std::from_chars(text.data(), end, scale, std::chars_format::fixed);
        // Written as what must hold, so that nan, for which both comparisons are false, is refused
        // too.
        return error == std::errc{} && at == end && scale >= engine::MIN_RENDER_SCALE &&
                       scale <= engine::MAX_RENDER_SCALE
                   ? std::string()
                   : "needs a number from 0.25 to 1, not '" + text + "'";
    },
    "a number from 0.25 to 1"};

// Whether a window can be shown: a display to show it on, or a video driver chosen by hand (as
// SDL_VIDEODRIVER=offscreen for a screenshot). Without either, the game would run unseen.
bool CanShowAWindow() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset.
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& status) {
    // Shared with the callback, which runs after this function has returned; the options write
    // into these same objects.
    auto options = std::make_shared<engine::WindowOptions>();
    // Set before the option is bound, so it stands when --scene is not given.
    options->scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    auto screenshot = std::make_shared<std::string>();
    CLI::App* play = app.add_subcommand("play", "Play the game in a window");
    AddDataDirOption(*play);
    auto* sceneOption =
        play->add_option("--scene", options->scene, "Scene file (default: the main scene)")
            ->type_name("FILE")
            ->check(ExistingFileOf("a scene file"));
    play->add_option("--frames", options->frames, "Stop after N frames")
        ->type_name("N")
        ->check(WholeNumber(1, engine::HeadlessOptions::MAX_FRAMES));
    // The path goes into a string of its own and reaches the options in the callback. It gets no
    // existence check, since the file is still to be written.
    auto* shot = play->add_option("--screenshot", *screenshot,
                                  "Write the last frame to a PNG file and exit (--frames N, "
                                  "default 1; fixed steps at the target frame rate)")
                     ->type_name("FILE");
    auto* widthOption =
        play->add_option("--width", options->size.x, "Window width in points (default 1280)")
            ->type_name("N")
            ->check(WholeNumber(16, 16384));
    auto* heightOption =
        play->add_option("--height", options->size.y, "Window height in points (default 720)")
            ->type_name("N")
            ->check(WholeNumber(16, 16384));
    play->add_flag("--mute", options->mute, "Play without sound");
    play->add_flag("--fps", options->showFrameRate, "Show the frame rate (F3 shows or hides it)");
    auto* script = play->add_option("--script", options->script,
                                    "JSON file of timed inputs, as sim takes, played over the "
                                    "window's own (with --screenshot: a picture of that moment)")
                       ->type_name("FILE")
                       ->check(ExistingFileOf("a script file"));
    auto* record =
        play->add_option("--record", options->record, "Record the game for gemisles replay to FILE")
            ->type_name("FILE");
    auto* replay = play->add_option("--replay", options->replay,
                                    "Show a recording: its scene, seed, progress, size and input")
                       ->type_name("FILE")
                       ->check(ExistingFileOf("a recording"));
    auto* watch = play->add_flag("--watch", options->watch,
                                 "Reload the scene and project whenever one of their files "
                                 "changes, keeping the progress and the miner's place; an edit "
                                 "that does not load shows its errors over the game, which plays "
                                 "on (also while another window has the focus)");
    auto sets = std::make_shared<std::vector<std::string>>();
    auto* set = AddSetOption(*play, *sets, false);
    watch->excludes(record);
    set->excludes(record);
    // A recording brings its own scene, seed, progress, size and input, so options that would set
    // these are refused beside it.
    replay->excludes(set);
    replay->excludes(watch);
    replay->excludes(sceneOption);
    replay->excludes(widthOption);
    replay->excludes(heightOption);
    replay->excludes(record);
    replay->excludes(script);
    play->add_option("--render-scale", options->renderScale,
                     "Draw the 3D at this fraction of the window's pixels, 0.25 to 1 (default: "
                     "chosen from the frame time to hold the frame rate)")
        ->type_name("S")
        ->check(RENDER_SCALE);
    play->callback([options, screenshot, shot, sets, &status] {
        VoicedLines err(std::cerr, "play");
        std::optional<engine::scene::DataOverrides> overrides;
        // Any status but 0 stops the command. Without --set nothing is loaded here, so --replay,
        // which excludes --set, does not check the default scene.
        if (const int problem = ReadOverrides(options->scene, *sets, overrides, err)) {
            status = problem;
            return;
        }
        // The overrides are a local of this callback while the options are shared, so the pointer
        // is good just until the callback returns; Run below ends before that. The optional is
        // filled whenever ReadOverrides returns 0.
        options->overrides = &*overrides;
        // The count tells whether --screenshot was on the line; with it the display test is passed
        // over.
        if (shot->count() == 0 && !CanShowAWindow()) {
            err << "there is no display to show the game on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set); without one, draw frames to a file: "
                   "SDL_VIDEODRIVER=offscreen gemisles play --screenshot shot.png --frames 60\n";
            status = 1;
            return;
        }
        options->recording = GameRecording();
        // A screenshot keeps the default seed so that the same scene gives the same picture.
        if (shot->count() > 0) {
            options->screenshot = *screenshot;
        } else {
            // The clock's tick count moves on between starts, so ordinary games do not all begin
            // from the default seed.
            options->seed = static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count());
        }
        engine::WindowRunner runner(GameRegistry());
        status = runner.Run(*options, std::cout, err);
    });
}

}  // namespace gemisles
