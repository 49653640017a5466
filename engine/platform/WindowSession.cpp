#include "engine/platform/WindowSession.h"

#include <SDL.h>

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "engine/audio/SdlSoundOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/CompositionError.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/ReplayRunner.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/Gl.h"
#include "engine/scene/DataOverrides.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/UISystem.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebHaptics.h"
#endif

namespace engine {

namespace {

using Clock = WindowSession::Clock;

// A frame longer than this (a debugger stop, a dragged window) counts as this long, so the
// game never jumps ahead in one step.
constexpr double MAX_FRAME_SECONDS = 0.25;

// Returns the frame's budget in seconds: 60 frames per second give about 0.0167. A rate of 0 or
// less gives 0, which the callers take as no target.
double FrameSeconds(const Time& time) {
    const int fps = time.targetFrameRate();
    return fps > 0 ? 1.0 / fps : 0.0;
}

// Sound goes to the default device unless muted; without a device the game plays on, silent.
// Gives the device, if any.
audio::SdlSoundOutput* ChooseSoundOutput(Runtime& runtime, bool mute, std::ostream& err) {
    if (mute) {
        return nullptr;
    }
    try {
        auto device = std::make_unique<audio::SdlSoundOutput>();
        audio::SdlSoundOutput* given = device.get();
        runtime.UseSoundOutput(std::move(device));
        return given;
    } catch (const std::exception& e) {
        err << "playing without sound (" << e.what() << ")\n";
        return nullptr;
    }
}

// A replay's window is as large as the recorded one: the UI lays out for the recorded size.
glm::ivec2 RecordedSize(const std::optional<ReplayStep>& first, glm::ivec2 fallback) {
    if (!first) {
        return fallback;
    }
    const glm::ivec2 size(first->frame.input.screen);
    return size.x >= 16 && size.y >= 16 ? size : fallback;
}

}  // namespace

WindowSession::WindowSession(const scene::Registry& registry, const WindowOptions& options,
                             std::unique_ptr<ReplayReader> replay, std::ostream& out,
                             std::ostream& err)
    : options_(options),
      out_(out),
      err_(err),
      replay_(std::move(replay)),
      replayStep_(replay_ ? replay_->Next() : std::nullopt),
      begun_(Clock::now()),
      window_("Gem Isles", replay_ ? RecordedSize(replayStep_, options.size) : options.size),
      renderer_(std::make_unique<SceneRenderer>(window_.profile())),
      activity_(window_.id()) {
    out_ << "gemisles play: " << window_.description() << '\n';
    if (replay_) {
        replayData_.emplace(replay_->header());
    }
    const std::filesystem::path scene = replay_ ? replay_->header().scene : options.scene;
    const std::uint64_t seed = replay_ ? replay_->header().seed : options.seed;
    Random::InitState(seed);
    runtime_ = std::make_unique<Runtime>(registry);
    runtime_->developerView().frameRateShown = options.showFrameRate;
    runtime_->world().Provide<ScreenOverlay>(&overlay_);
    runtime_->world().Provide<scene::DataOverrides>(replay_ ? nullptr : options.overrides);
    ProvideRendererServices(*runtime_);
    soundDevice_ =
        ChooseSoundOutput(*runtime_, options.mute || options.screenshot.has_value(), err_);
#ifdef __EMSCRIPTEN__
    runtime_->UseHaptics(std::make_unique<web::WebHaptics>());
#endif
    sdlInput_.emplace(runtime_->input());
    if (options.record) {
        recorder_.emplace(*options.record, scene, seed, options.recording);
    }
}

WindowSession::~WindowSession() = default;

void WindowSession::ProvideRendererServices(Runtime& runtime) {
    runtime.world().Provide<FontAtlas>(&renderer_->font());
    runtime.world().Provide<SpriteAtlas>(&renderer_->sprites());
}

void WindowSession::Prepare(Runtime& fresh) {
    fresh.world().Provide<ScreenOverlay>(&overlay_);
    ProvideRendererServices(fresh);
}

void WindowSession::Swapped(Runtime& running) {
    sdlInput_.emplace(running.input());
    SurfaceResized();
}

void WindowSession::PollReload() {
    if (!reload_) {
        return;
    }
    reload_->Poll(runtime_, Clock::now());
    if (reload_->errors() != errorPanel_.lines()) {
        errorPanel_.Show("The scene did not load; the last good world plays on until it does:",
                         reload_->errors());
    }
}

// Feeds the frame's work (stepping, drawing, presenting) to the chooser, which holds the frame
// within the target's budget. The loop waits out the rest of the budget, so a frame lasts the
// longer of its work and the budget. In a browser `work` is the gap between frames (see Frame).
void WindowSession::ChooseRenderScale(double target, Clock::duration work) {
    if (!chooser_) {
        RenderScaleChooser::Settings settings;
        if (target > 0.0) {
            settings.budgetSeconds = static_cast<float>(target);
        }
        settings.floor = window_.LowestRenderScale(settings.floor);
#ifdef __EMSCRIPTEN__
        // (The browser's animation frames come at the display's pace.)
        settings.paced = true;
#endif
        chooser_.emplace(settings);
    }
    if (target > 0.0 && static_cast<float>(target) != chooser_->budget()) {
        chooser_->SetBudget(static_cast<float>(target));
    }
    const auto seconds = static_cast<float>(std::chrono::duration<double>(work).count());
    const float before = chooser_->scale();
#ifdef __EMSCRIPTEN__
    // The gap is the time the frame lasted too.
    const float elapsed = seconds;
#else
    const float elapsed = std::max(seconds, static_cast<float>(target));
#endif
    const float scale = chooser_->Update(seconds, elapsed);
    if (scale != before) {
        std::ostringstream line;
        line << "render scale " << scale << " (frames took " << std::fixed << std::setprecision(1)
             << chooser_->smoothedSeconds() * 1000.0f << " ms)";
        Log::Info(line.str());
        SetRenderScale(scale);
    }
}

void WindowSession::SetRenderScale(float scale) {
    if (window_.StretchesSurface()) {
        window_.SetSurfaceScale(scale);
        SurfaceResized();
    } else {
        renderer_->SetRenderScale(scale);
    }
}

void WindowSession::SetTargetFrameRate(int fps) {
    runtime_->world().time().SetTargetFrameRate(fps);
}

void WindowSession::FixRenderScale(float scale) {
    chooseScale_ = false;
    SetRenderScale(scale);
}

void WindowSession::SurfaceResized() {
    sdlInput_->SetSizes(window_.windowSize(), window_.drawableSize());
    ApplySafeArea();
}

void WindowSession::SetSafeAreaInsets(const ui::UISystem::Insets& points) {
    safeAreaPoints_ = points;
    ApplySafeArea();
}

void WindowSession::ApplySafeArea() {
    auto* ui = runtime_->world().Find<ui::UISystem>();
    const glm::ivec2 points = window_.windowSize();
    if (ui == nullptr || points.x <= 0 || points.y <= 0) {
        return;
    }
    const glm::vec2 ratio = glm::vec2(window_.drawableSize()) / glm::vec2(points);
    ui->SetSafeAreaInsets({safeAreaPoints_.top * ratio.y, safeAreaPoints_.right * ratio.x,
                           safeAreaPoints_.bottom * ratio.y, safeAreaPoints_.left * ratio.x});
}

void WindowSession::RecreateRenderer() {
    const float scale = renderer_->renderScale();
    renderer_.reset();
    renderer_ = std::make_unique<SceneRenderer>(window_.profile());
    renderer_->SetRenderScale(scale);
    ProvideRendererServices(*runtime_);
}

std::unique_ptr<WindowSession> WindowSession::Open(const scene::Registry& registry,
                                                   const WindowOptions& options, std::ostream& out,
                                                   std::ostream& err, int& status) {
    status = 1;
    std::unique_ptr<ReplayReader> replay;
    if (options.replay) {
        try {
            replay = std::make_unique<ReplayReader>(*options.replay);
        } catch (const ReplayFileError& e) {
            err << e.what() << '\n';
            return nullptr;
        }
    }
    const std::filesystem::path scene = replay ? replay->header().scene : options.scene;
    std::optional<SimScript> script;
    if (options.script) {
        try {
            script = SimScript::Load(*options.script);
            const auto problems = script->CheckPressesIn(registry, scene);
            for (const auto& line : problems) {
                err << line << '\n';
            }
            if (!problems.empty()) {
                return nullptr;
            }
        } catch (const scene::SceneLoadError& e) {
            for (const auto& line : e.errors()) {
                err << line << '\n';
            }
            return nullptr;
        } catch (const std::exception& e) {
            err << e.what() << '\n';
            return nullptr;
        }
    }
    std::unique_ptr<WindowSession> session;
    const auto readSince = SceneReload::FileClockNow();
    try {
        session.reset(new WindowSession(registry, options, std::move(replay), out, err));
        session->runtime_->LoadScene(scene);
        for (const std::string& warning : session->runtime_->warnings()) {
            err << warning << '\n';
        }
    } catch (const scene::SceneLoadError& e) {
        for (const auto& line : e.errors()) {
            err << line << '\n';
        }
        return nullptr;
    } catch (const di::CompositionError& e) {
        for (const auto& p : e.problems()) {
            err << scene.string() << ": composition: " << p << '\n';
        }
        return nullptr;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return nullptr;
    }
    WindowSession& s = *session;
    s.script_ = std::move(script);
    s.screenshot_ = options.screenshot.has_value();
    s.frames_ = options.frames.value_or(s.screenshot_ ? 1 : -1);
    if (s.replay_) {
        s.checker_.emplace(options.recording.unhashedState);
    }
    if (options.watch && !s.replay_) {
        s.reload_.emplace(registry, scene, static_cast<SceneReload::Host&>(s), err);
        s.reload_->Watch(*s.runtime_, Clock::now(), readSince);
    }
    s.SetRenderScale(options.renderScale.value_or(MAX_RENDER_SCALE));
    s.chooseScale_ = !options.renderScale.has_value() && !s.screenshot_;
    s.opened_ = s.last_ = Clock::now();
    status = 0;
    return session;
}

int WindowSession::Finish(int status) {
    if (recorder_ && !recorder_->Finish(*runtime_)) {
        err_ << "cannot write the recording to " << options_.record->string() << '\n';
        status = status == 0 ? 1 : status;
    }
    if (replay_ && status == 0) {
        if (differs_) {
            err_ << options_.replay->string() << ": " << *differs_ << '\n';
            return ReplayRunner::DIFFERS;
        }
        const int shown = runtime_->world().time().frameCount();
        if (checker_->checked() == 0) {
            err_ << options_.replay->string() << ": " << shown
                 << " frames shown and no check of the state among them: nothing to check the "
                    "replay against\n";
            return 1;
        }
        out_ << "gemisles play: replayed " << shown << " frames"
             << (replayStep_ ? ", stopped before the recording's end" : "") << ", all "
             << checker_->checked() << " checks match\n";
    }
    return status;
}

WindowSession::Tick WindowSession::Frame() {
    try {
        if ((frames_ >= 0 && frame_ >= frames_) || (replay_ && !replayStep_)) {
            return Tick::Exit(Finish(0));
        }
        PollReload();
        Input& input = runtime_->input();
        input.BeginFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            activity_.Handle(event, input);
            if (!replay_) {
                sdlInput_->Handle(event);
            }
        }
        if (activity_.quit()) {
            return Tick::Exit(Finish(0));
        }
        // (A browser resizes the canvas to the screen's pixels on every resize of its window.)
        const bool resized = activity_.TakeResized();
        if (window_.HoldSurfaceScale() || resized) {
            SurfaceResized();
        }
        // A watched game plays on behind the editor that changes its files.
        const bool still = reload_ ? activity_.minimised() : activity_.paused();
        // The sound stands still with the game, the music's loop too.
        if (still != soundHeld_) {
            soundHeld_ = still;
            runtime_->soundOutput().Hold(soundHeld_);
        }
        if (still && !screenshot_) {
            // The player may close the game from here without quitting it: what it saved goes
            // to the disk now.
            DataDirectory::FlushWrites();
            // The world stands still, but the window still shows its last frame when the system
            // asks for it (uncovered, resized), at a low rate.
            if (activity_.TakeRedraw(
                    std::chrono::duration<double>(Clock::now() - opened_).count())) {
                renderer_->Redraw(runtime_->world(), window_.drawableSize());
                window_.SwapBuffers();
            }
            last_ = Clock::now();
            return Tick::Paused();
        }
        double target = FrameSeconds(runtime_->world().time());
        const auto start = Clock::now();
        // From the start of the last frame shown to this one's.
        const Clock::duration gap = start - last_;
        double dt = std::chrono::duration<double>(gap).count();
        last_ = start;
        if (screenshot_) {
            dt = target > 0.0 ? target : 1.0 / 60.0;
        }
        dt = std::min(dt, MAX_FRAME_SECONDS);
        if (replay_) {
            replayStep_->frame.input.WriteTo(input);
            dt = target = replayStep_->frame.dt;
        }
        try {
            if (script_) {
                script_->ApplyDue(runtime_->world().time().realtimeSinceStartup(), *runtime_);
            }
            if (recorder_) {
                recorder_->BeforeStep(dt, input);
            }
            runtime_->Step(dt);
            if (recorder_) {
                recorder_->AfterStep(*runtime_);
            }
        } catch (const std::exception& e) {
            err_ << "frame " << runtime_->world().time().frameCount() << ": " << e.what() << '\n';
            return Tick::Exit(Finish(1));
        }
        ++frame_;
        if (replay_) {
            if (replayStep_->check && !differs_) {
                differs_ = checker_->Compare(*replayStep_->check, *runtime_);
            }
            replayStep_ = replay_->Next();
        }
        const glm::ivec2 drawable = window_.drawableSize();
        errorPanel_.Draw(overlay_, renderer_->font(), drawable);
        renderer_->Render(runtime_->world(), drawable, &overlay_);
        if (screenshot_ && frame_ == frames_) {
            PngFile::Write(*options_.screenshot, SceneRenderer::ReadPixels(drawable));
            out_ << "gemisles play: wrote " << options_.screenshot->string() << " after " << frame_
                 << " frames\n";
        }
        window_.SwapBuffers();
#ifndef __EMSCRIPTEN__
        // (A browser draws each frame before it asks for the next.)
        framesInFlight_.Presented();
#endif
        if (frame_ == 1) {
            // How long the player waits for the game: the window, the scene and one frame.
            gl::Finish();
            Log::Info("first frame shown " +
                      std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         Clock::now() - begun_)
                                         .count()) +
                      " ms after start");
        }
        if (chooseScale_) {
#ifdef __EMSCRIPTEN__
            // A browser draws the frame once the page's code has returned, and its finish does
            // not wait for that: the frame's whole cost shows only in the gap between frames.
            ChooseRenderScale(target, gap);
#else
            // Drawing runs on behind the calls that ask for it: wait for the frame to be done,
            // so that its whole cost is measured. The loop would only wait meanwhile.
            gl::Finish();
            ChooseRenderScale(target, Clock::now() - start);
#endif
        }
        // Sounds asked for while their samples were still being made (the music, as the scene
        // starts) start now that the frame is shown, so the first frame never waits for them.
        if (soundDevice_ != nullptr) {
            soundDevice_->StartWaitingPlays();
        }
        if (screenshot_ || target <= 0.0) {
            return Tick::Next(std::nullopt);
        }
        return Tick::Next(start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(target)));
    } catch (const std::exception& e) {
        err_ << e.what() << '\n';
        return Tick::Exit(1);
    }
}

}  // namespace engine
