/*
 * Plays a recording back without a window. The file is loaded, a fresh Runtime is built around its
 * seed and progress, and each recorded frame's input and step are fed through it while a
 * ReplayChecker compares the state afterwards. The exit code separates a mismatch (DIFFERS) from a
 * failure to load, start or run (1).
 */
#include "engine/platform/ReplayRunner.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Random.h"
#include "engine/di/CompositionError.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/ReplayChecker.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScratchDataDirectory.h"
#include "engine/scene/SceneLoadError.h"

namespace engine {

int ReplayRunner::Run(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    Replay replay;
    try {
        replay = ReplayFile::Load(options.file);
    } catch (const ReplayFileError& e) {
        err << "replay: " << e.what() << '\n';
        return 1;
    }
    const std::filesystem::path scene = options.scene.value_or(replay.header.scene);
    const std::string name = options.file.string();
    try {
        // Declared before the runtime, so it is destroyed after it: components leaving with the
        // world still see the temporary directory.
        ScratchDataDirectory data(replay.header);
        // Seeded before the scene loads, because components may draw random numbers while they
        // start.
        Random::InitState(replay.header.seed);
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
        ReplayChecker checker(replay, options.setup.unhashedState);
        int frame = 0;
        try {
            for (const ReplayFrame& recorded : replay.frames) {
                // The input goes in before the step, in the order the recorder captured them.
                recorded.input.WriteTo(runtime.input());
                runtime.Step(recorded.dt);
                // The increment comes first, so the checker numbers frames from 1; the first
                // mismatch ends the replay.
                if (const auto differs = checker.AfterStep(++frame, runtime)) {
                    err << "replay: " << name << ": " << *differs << '\n';
                    return DIFFERS;
                }
            }
        } catch (const std::exception& e) {
            err << "replay: " << name << ": error in frame " << frame << ": " << e.what() << '\n';
            return 1;
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f",
                      runtime.world().time().realtimeSinceStartup());
        out << "replay: " << name << ": " << frame << " frames (" << seconds << " s), all "
            << checker.checked() << " checks match\n";
        if (options.state) {
            out << HeadlessRunner::State(runtime).dump(2) << '\n';
        }
        return 0;
    } catch (const std::exception& e) {
        err << "replay: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace engine
