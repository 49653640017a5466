/*
 * Plays a scene without a window at a fixed step and turns every outcome into an exit status. Run
 * first checks the options, the script file and the trace file, then builds a Runtime, loads the
 * scene and steps it frame by frame. Within a frame the script writes input first, the drivers
 * next, and the recorder reads the result just before the step. Locals are declared so that the
 * trace, the recorder and the drivers' End all finish while the Runtime still exists.
 */
#include "engine/platform/HeadlessRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateReporter.h"
#include "engine/di/CompositionError.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/ReplayRecorder.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SimScript.h"
#include "engine/platform/TraceFile.h"
#include "engine/scene/DataOverrides.h"
#include "engine/scene/SceneLoadError.h"

namespace engine {
namespace {

// Closes the trace on early returns, where the result of fclose no longer matters; the path that
// cares about it goes through Flushed.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

// The frames the options ask for, or nullopt after saying on `err` why they cannot be run.
std::optional<int> FramesToRun(const HeadlessOptions& options, std::ostream& err) {
    constexpr int MAX = HeadlessOptions::MAX_FRAMES;
    // Written as a negated comparison so that a NaN is refused too; an infinite step passes that
    // test and is caught by isfinite.
    if (!(options.dt > 0.0) || !std::isfinite(options.dt)) {
        err << "--dt must be a positive number of seconds\n";
        return std::nullopt;
    }
    // A frame count takes precedence when both lengths are given.
    if (options.frames) {
        if (*options.frames < 0 || *options.frames > MAX) {
            err << "--frames must be from 0 to " << MAX << '\n';
            return std::nullopt;
        }
        return *options.frames;
    }
    // With neither length given the run has zero frames: the scene is still loaded and its state
    // can be reported.
    const double seconds = options.seconds.value_or(0.0);
    // Both comparisons are false for a NaN; the quotient is bounded before it becomes an int.
    if (!(seconds >= 0.0) || !(seconds / options.dt <= MAX)) {
        err << "--seconds must be from 0 to " << MAX * options.dt << " (" << MAX
            << " frames at --dt)\n";
        return std::nullopt;
    }
    // Rounds to the nearest frame rather than down, so a quotient that falls just under a whole
    // number loses no frame: 0.99 seconds at a step of 0.1 is 9.9, which makes 10 frames.
    return static_cast<int>(std::llround(seconds / options.dt));
}

// Whether everything written to the trace reached its file: a full disk shows only here.
bool Flushed(std::FILE* trace, std::unique_ptr<std::FILE, FileCloser> file) {
    // fflush reports a failure of this last write, ferror one from any earlier write.
    bool written = std::fflush(trace) == 0 && std::ferror(trace) == 0;
    if (file) {
        // fclose stands first in the condition so that the file is closed even when the flush
        // failed, and release keeps the deleter from closing it again. Standard output comes with
        // no owner and stays open.
        written = std::fclose(file.release()) == 0 && written;
    }
    return written;
}

// Each driver writes its input for the frame; whether every one wants the frame played.
bool DriversPlayOn(const std::vector<FrameDriver*>& drivers, Runtime& runtime) {
    bool playOn = true;
    for (FrameDriver* driver : drivers) {
        // The call comes before playOn in the condition, so one driver's refusal does not keep the
        // later ones from being asked.
        playOn = driver->BeforeStep(runtime) && playOn;
    }
    return playOn;
}

}  // namespace

// Only a reference is kept, so the registry must outlive the runner.
HeadlessRunner::HeadlessRunner(const scene::Registry& registry) : registry_(registry) {}

HeadlessRunner::~HeadlessRunner() = default;

nlohmann::json HeadlessRunner::State(Runtime& runtime) {
    World& world = runtime.world();
    nlohmann::json state = nlohmann::json::object();
    state["frames"] = world.time().frameCount();
    state["time"] = {{"game", world.time().time()},
                     {"real", world.time().realtimeSinceStartup()},
                     {"scale", world.time().timeScale()}};
    state["scene"] = world.scene().name();
    // Reporters write into the same top-level object as the members above, so a reporter that uses
    // one of those names replaces its value.
    world.scene().ForEachObject([&state](SceneObject& object) {
        for (const auto& c : object.components()) {
            if (const auto* reporter = dynamic_cast<const StateReporter*>(c.get())) {
                reporter->ReportState(state);
            }
        }
    });
    return state;
}

int HeadlessRunner::Run(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    // Options are checked before anything is opened, so status 2 leaves an existing trace file as
    // it was.
    const auto frames = FramesToRun(options, err);
    if (!frames) {
        return 2;
    }
    std::optional<SimScript> script;
    if (options.script) {
        try {
            script = SimScript::Load(*options.script);
        } catch (const std::exception& e) {
            err << e.what() << '\n';
            return 1;
        }
    }
    // traceOut is where the trace goes; traceFile owns it only when a file was opened here, so
    // standard output is never closed.
    std::unique_ptr<std::FILE, FileCloser> traceFile;
    std::FILE* traceOut = nullptr;
    if (options.trace) {
        if (*options.trace == "-") {
            traceOut = stdout;
        } else {
            traceFile.reset(std::fopen(options.trace->c_str(), "wb"));
            if (!traceFile) {
                err << "cannot write the trace to " << *options.trace << ": "
                    << std::strerror(errno) << '\n';
                return 1;
            }
            traceOut = traceFile.get();
        }
    }

    // Destruction runs in reverse order of declaration: recorder, trace, the drivers' End, the
    // Runtime, and the trace's file last. Moving one of these declarations changes what is still
    // alive when the others finish.
    Runtime runtime(registry_);
    runtime.input().SetScreenSize(glm::vec2(options.screen));
    // Before the runtime goes, every driver lets go of the world, whichever way the run ends.
    struct EndDrivers {
        const std::vector<FrameDriver*>& drivers;
        Runtime& runtime;
        // Also runs when the script check or the scene load ends the run early, so a driver's End
        // can come without its Begin.
        ~EndDrivers() {
            for (FrameDriver* driver : drivers) {
                driver->End(runtime);
            }
        }
    } endDrivers{options.drivers, runtime};
    std::unique_ptr<TraceFile> trace;
    std::optional<ReplayRecorder> recorder;
    try {
        if (script) {
            const auto problems = script->CheckPressesIn(registry_, options.scene);
            for (const auto& line : problems) {
                err << line << '\n';
            }
            if (!problems.empty()) {
                return 1;
            }
        }
        // Seeded before the scene loads, so that random numbers drawn while loading depend on the
        // seed as well.
        Random::InitState(options.seed);
        if (traceOut != nullptr) {
            trace = std::make_unique<TraceFile>(traceOut, runtime.world().time());
        }
        if (options.record) {
            // Caught here rather than below, where the message would be introduced as an error in
            // a frame although none has been played.
            try {
                recorder.emplace(*options.record, options.scene, options.seed, options.recording);
            } catch (const std::runtime_error& e) {
                err << "" << e.what() << '\n';
                return 1;
            }
        }
        // Provided before LoadScene, so that the values are there while the scene is being loaded.
        runtime.world().Provide<scene::DataOverrides>(options.overrides);
        runtime.LoadScene(options.scene);
        for (const std::string& warning : runtime.warnings()) {
            err << warning << '\n';
        }
        for (FrameDriver* driver : options.drivers) {
            driver->Begin(runtime);
        }
        for (int frame = 1; frame <= *frames; ++frame) {
            // The frame's pointer and key edges start afresh, as the window's do.
            runtime.input().BeginFrame();
            if (script) {
                script->ApplyDue(runtime.world().time().realtimeSinceStartup(), runtime);
            }
            // A refusal ends the run normally: this frame is neither recorded nor stepped, and the
            // recording and trace are still completed.
            if (!DriversPlayOn(options.drivers, runtime)) {
                break;
            }
            // Comes after the script and the drivers have written, so the recording holds the
            // input that the step is about to read.
            if (recorder) {
                recorder->BeforeStep(options.dt, runtime.input());
            }
            runtime.Step(options.dt);
            if (recorder) {
                recorder->AfterStep(runtime);
            }
            for (FrameDriver* driver : options.drivers) {
                driver->AfterStep(runtime);
            }
        }
        if (recorder && !recorder->Finish(runtime)) {
            err << "cannot write the recording to " << options.record->string() << '\n';
            return 1;
        }
    } catch (const scene::SceneLoadError& e) {
        for (const auto& line : e.errors()) {
            err << line << '\n';
        }
        return 1;
    } catch (const di::CompositionError& e) {
        err << options.scene.string() << ": " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "error in frame " << runtime.world().time().frameCount() << ": " << e.what() << '\n';
        // Ended, so that the error can be replayed.
        if (recorder) {
            recorder->Finish(runtime);
        }
        return 1;
    }
    // The trace writes to traceOut, so it has to go before Flushed closes that file.
    trace.reset();
    if (traceOut != nullptr && !Flushed(traceOut, std::move(traceFile))) {
        err << "cannot write the trace to " << *options.trace << ": " << std::strerror(errno)
            << '\n';
        return 1;
    }
    if (options.state) {
        out << State(runtime).dump(2) << '\n';
    }
    return 0;
}

}  // namespace engine
