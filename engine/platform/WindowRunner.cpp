#include "engine/platform/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/audio/SdlSoundOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/CompositionError.h"
#include "engine/platform/ReplayChecker.h"
#include "engine/platform/ReplayRecorder.h"
#include "engine/platform/ReplayRunner.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScratchDataDirectory.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowActivity.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderScaleChooser.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/Gl.h"
#include "engine/scene/SceneLoadError.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a debugger stop, a dragged window) counts as this long, so the
// game never jumps ahead in one step.
constexpr double MAX_FRAME_SECONDS = 0.25;

double FrameSeconds(const Time& time) {
    const int fps = time.targetFrameRate();
    return fps > 0 ? 1.0 / fps : 0.0;
}

// Sound goes to the default device unless muted; without a device the game plays on, silent.
void ChooseSoundOutput(Runtime& runtime, bool mute, std::ostream& err) {
    if (mute) {
        return;
    }
    try {
        runtime.UseSoundOutput(std::make_unique<audio::SdlSoundOutput>());
    } catch (const std::exception& e) {
        err << "gemisles: playing without sound (" << e.what() << ")\n";
    }
}

// A replay's window is as large as the recorded one: the UI lays out for the recorded size.
glm::ivec2 RecordedSize(const Replay& replay, glm::ivec2 fallback) {
    if (replay.frames.empty()) {
        return fallback;
    }
    const glm::ivec2 size(replay.frames.front().input.screen);
    return size.x >= 16 && size.y >= 16 ? size : fallback;
}

// Feeds the frame's work (stepping, drawing, presenting) to the chooser, which holds the frame
// within the target's budget. The loop waits out the rest of the budget, so a frame lasts the
// longer of its work and the budget.
void ChooseRenderScale(std::optional<RenderScaleChooser>& chooser, SceneRenderer& renderer,
                       double target, Clock::duration work) {
    if (!chooser) {
        RenderScaleChooser::Settings settings;
        if (target > 0.0) {
            settings.budgetSeconds = static_cast<float>(target);
        }
        chooser.emplace(settings);
    }
    const auto seconds = static_cast<float>(std::chrono::duration<double>(work).count());
    const float scale = chooser->Update(seconds, std::max(seconds, static_cast<float>(target)));
    if (scale != renderer.renderScale()) {
        std::ostringstream line;
        line << "render scale " << scale << " (frames took " << std::fixed << std::setprecision(1)
             << chooser->smoothedSeconds() * 1000.0f << " ms)";
        Log::Info(line.str());
        renderer.SetRenderScale(scale);
    }
}

}  // namespace

int WindowRunner::Run(const WindowOptions& options, std::ostream& out, std::ostream& err) {
    const auto begun = Clock::now();
    std::optional<Replay> replay;
    if (options.replay) {
        try {
            replay = ReplayFile::Load(*options.replay);
        } catch (const ReplayFileError& e) {
            err << "gemisles: " << e.what() << '\n';
            return 1;
        }
    }
    try {
        const std::filesystem::path scene = replay ? replay->header.scene : options.scene;
        Window window("Gem Isles", replay ? RecordedSize(*replay, options.size) : options.size);
        out << "gemisles: " << window.description() << '\n';
        SceneRenderer renderer(window.profile());
        ScreenOverlay overlay;
        std::optional<ScratchDataDirectory> replayData;
        if (replay) {
            replayData.emplace(replay->header);
        }
        const std::uint64_t seed = replay ? replay->header.seed : options.seed;
        Random::InitState(seed);
        Runtime runtime(registry_);
        runtime.world().Provide<ScreenOverlay>(&overlay);
        runtime.world().Provide<FontAtlas>(&renderer.font());
        runtime.world().Provide<SpriteAtlas>(&renderer.sprites());
        ChooseSoundOutput(runtime, options.mute || options.screenshot.has_value(), err);
        SdlInput sdlInput(runtime.input());
        std::optional<ReplayRecorder> recorder;
        if (options.record) {
            recorder.emplace(*options.record, scene, seed, options.recording);
        }
        try {
            runtime.LoadScene(scene);
            for (const std::string& warning : runtime.warnings()) {
                err << warning << '\n';
            }
        } catch (const scene::SceneLoadError& e) {
            for (const auto& line : e.errors()) {
                err << line << '\n';
            }
            return 1;
        } catch (const di::CompositionError& e) {
            for (const auto& p : e.problems()) {
                err << scene.string() << ": composition: " << p << '\n';
            }
            return 1;
        }

        const bool screenshot = options.screenshot.has_value();
        int frames = options.frames.value_or(screenshot ? 1 : -1);
        if (replay) {
            const int recorded = static_cast<int>(replay->frames.size());
            frames = frames < 0 ? recorded : std::min(frames, recorded);
        }
        std::optional<ReplayChecker> checker;
        if (replay) {
            checker.emplace(*replay, options.recording.unhashedState);
        }
        std::optional<std::string> differs;
        // Ends the recording, whatever ends the game, so that a failing game can be replayed.
        const auto finish = [&](int status) {
            if (recorder && !recorder->Finish(runtime)) {
                err << "gemisles: cannot write the recording to " << options.record->string()
                    << '\n';
                status = status == 0 ? 1 : status;
            }
            if (replay && status == 0) {
                if (differs) {
                    err << "gemisles: " << options.replay->string() << ": " << *differs << '\n';
                    return ReplayRunner::DIFFERS;
                }
                const int shown = runtime.world().time().frameCount();
                out << "gemisles: replayed " << shown << " frames";
                if (shown < static_cast<int>(replay->frames.size())) {
                    out << " of " << replay->frames.size();
                }
                out << ", all " << checker->checked() << " checks match\n";
            }
            return status;
        };
        renderer.SetRenderScale(options.renderScale.value_or(MAX_RENDER_SCALE));
        // Made at the first frame, when the scene has set its target frame rate.
        std::optional<RenderScaleChooser> chooser;
        const bool chooseScale = !options.renderScale.has_value() && !screenshot;
        WindowActivity activity(window.id());
        Input& input = runtime.input();
        const auto opened = Clock::now();
        auto last = opened;
        for (int frame = 0; frames < 0 || frame < frames;) {
            input.BeginFrame();
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                activity.Handle(event, input);
                if (!replay) {
                    sdlInput.Handle(event);
                }
            }
            if (activity.quit()) {
                break;
            }
            if (activity.TakeResized()) {
                sdlInput.SetSizes(window.windowSize(), window.drawableSize());
            }
            if (activity.paused() && !screenshot) {
                // The world stands still, but the window still shows its last frame when the
                // system asks for it (uncovered, resized), at a low rate.
                if (activity.TakeRedraw(
                        std::chrono::duration<double>(Clock::now() - opened).count())) {
                    renderer.Redraw(runtime.world(), window.drawableSize());
                    window.SwapBuffers();
                }
                SDL_WaitEventTimeout(nullptr, 100);
                last = Clock::now();
                continue;
            }
            double target = FrameSeconds(runtime.world().time());
            const auto start = Clock::now();
            double dt = std::chrono::duration<double>(start - last).count();
            last = start;
            if (screenshot) {
                dt = target > 0.0 ? target : 1.0 / 60.0;
            }
            dt = std::min(dt, MAX_FRAME_SECONDS);
            if (replay) {
                const ReplayFrame& recorded = replay->frames[static_cast<std::size_t>(frame)];
                recorded.input.WriteTo(input);
                dt = target = recorded.dt;
            }
            try {
                if (recorder) {
                    recorder->BeforeStep(dt, input);
                }
                runtime.Step(dt);
                if (recorder) {
                    recorder->AfterStep(runtime);
                }
            } catch (const std::exception& e) {
                err << "gemisles: frame " << runtime.world().time().frameCount() << ": " << e.what()
                    << '\n';
                return finish(1);
            }
            ++frame;
            if (checker && !differs) {
                differs = checker->AfterStep(frame, runtime);
            }
            const glm::ivec2 drawable = window.drawableSize();
            renderer.Render(runtime.world(), drawable, &overlay);
            if (screenshot && frame == frames) {
                PngFile::Write(*options.screenshot, SceneRenderer::ReadPixels(drawable));
                out << "gemisles: wrote " << options.screenshot->string() << " after " << frame
                    << " frames\n";
            }
            window.SwapBuffers();
            if (frame == 1) {
                // How long the player waits for the game: the window, the scene and one frame.
                gl::Finish();
                Log::Info("first frame shown " +
                          std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             Clock::now() - begun)
                                             .count()) +
                          " ms after start");
            }
            if (chooseScale) {
                // Drawing runs on behind the calls that ask for it: wait for the frame to be
                // done, so that its whole cost is measured. The loop would only sleep meanwhile.
                gl::Finish();
                ChooseRenderScale(chooser, renderer, target, Clock::now() - start);
            }
            if (!screenshot && target > 0.0) {
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(target)));
            }
        }
        return finish(0);
    } catch (const std::exception& e) {
        err << "gemisles: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace engine
