/*
 * Replays a recording without a window and turns the outcome into an exit code. The header, read
 * first, supplies the seed, the starting data and the scene, unless the options name another
 * scene. The loop then takes a step from the reader, writes its input, steps the runtime and,
 * where the recording holds a hash, has the checker compare the state. The first difference or
 * error ends the run, so the summary is printed only once the whole file has been replayed.
 */
#include "engine/platform/ReplayRunner.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Random.h"
#include "engine/di/CompositionError.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/ReplayChecker.h"
#include "engine/platform/ReplayReader.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScratchDataDirectory.h"
#include "engine/scene/SceneLoadError.h"

namespace engine {

int ReplayRunner::Run(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    // Held outside the try that opens it, since `header` refers into it for the rest of the run.
    std::optional<ReplayReader> reader;
    try {
        reader.emplace(options.file);
    } catch (const ReplayFileError& e) {
        err << e.what() << '\n';
        return 1;
    }
    const ReplayHeader& header = reader->header();
    const std::filesystem::path scene = options.scene.value_or(header.scene);
    const std::string name = options.file.string();
    try {
        // Made before the runtime and so destroyed after it: the directory outlasts the world that
        // uses it.
        ScratchDataDirectory data(header);
        // Seeded before the runtime exists, so that random draws made while the scene loads repeat
        // too.
        Random::InitState(header.seed);
        Runtime runtime(registry_);
        try {
            runtime.LoadScene(scene);
        } catch (const scene::SceneLoadError& e) {
            for (const auto& line : e.errors()) {
                err << line << '\n';
            }
            return 1;
        } catch (const di::CompositionError& e) {
            err << scene.string() << ": " << e.what() << '\n';
            return 1;
        }
        ReplayChecker checker(options.setup.unhashedState);
        int frame = 0;
        try {
            // Frames are read as they are replayed: a fault further on in the file shows when
            // the replay reaches it.
            while (const auto step = reader->Next()) {
                step->frame.input.WriteTo(runtime.input());
                runtime.Step(step->frame.dt);
                ++frame;
                if (!step->check) {
                    continue;
                }
                if (const auto differs = checker.Compare(*step->check, runtime)) {
                    err << name << ": " << *differs << '\n';
                    return DIFFERS;
                }
            }
        } catch (const ReplayFileError& e) {
            err << e.what() << '\n';
            return 1;
        } catch (const std::exception& e) {
            // `frame` counts completed steps: a throw from the very first step reads as frame 0.
            err << name << ": error in frame " << frame << ": " << e.what() << '\n';
            return 1;
        }
        // Without a hash the loop ends having compared nothing, which must not pass as a match.
        if (checker.checked() == 0) {
            err << name << ": " << frame
                << " frames and no check of the state: nothing to check the replay against\n";
            return 1;
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f",
                      runtime.world().time().realtimeSinceStartup());
        out << "gemisles replay: " << name << ": " << frame << " frames (" << seconds << " s), all "
            << checker.checked() << " checks match\n";
        if (options.state) {
            out << HeadlessRunner::State(runtime).dump(2) << '\n';
        }
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace engine
