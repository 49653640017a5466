#include "engine/platform/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateReporter.h"
#include "engine/di/CompositionError.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SimScript.h"
#include "engine/platform/TraceFile.h"
#include "engine/scene/SceneLoadError.h"

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

}  // namespace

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
    if (!(options.dt > 0.0) || !std::isfinite(options.dt)) {
        err << "sim: --dt must be a positive number of seconds\n";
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
    std::unique_ptr<std::FILE, FileCloser> traceFile;
    std::FILE* traceOut = nullptr;
    if (options.trace) {
        if (*options.trace == "-") {
            traceOut = stdout;
        } else {
            traceFile.reset(std::fopen(options.trace->c_str(), "wb"));
            if (!traceFile) {
                err << "sim: cannot write the trace to " << *options.trace << '\n';
                return 1;
            }
            traceOut = traceFile.get();
        }
    }

    Random::InitState(options.seed);
    Runtime runtime(registry_);
    std::unique_ptr<TraceFile> trace;
    if (traceOut != nullptr) {
        trace = std::make_unique<TraceFile>(traceOut, runtime.world().time());
    }
    const int frames = options.frames
                           ? *options.frames
                           : static_cast<int>(std::llround(*options.seconds / options.dt));
    int frame = 0;
    try {
        runtime.LoadScene(options.scene);
        if (script) {
            // Presses name objects of the scene, so they are checked once it is loaded.
            const auto problems = script->CheckPresses(runtime.world());
            for (const auto& line : problems) {
                err << line << '\n';
            }
            if (!problems.empty()) {
                return 1;
            }
        }
        for (frame = 1; frame <= frames; ++frame) {
            // The frame's pointer and key edges start afresh, as the window's do.
            runtime.input().BeginFrame();
            if (script) {
                script->ApplyDue(runtime.world().time().realtimeSinceStartup(), runtime);
            }
            runtime.Step(options.dt);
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
        err << "sim: error in frame " << runtime.world().time().frameCount() << ": " << e.what()
            << '\n';
        return 1;
    }
    trace.reset();
    if (options.state) {
        out << State(runtime).dump(2) << '\n';
    }
    return 0;
}

}  // namespace engine
