/*
 * Defines the sim subcommand, a headless run at a fixed step whose length comes from --frames or
 * --seconds. The callback demands one of the two, checks the --set values against the scene, then
 * completes a copy of the options with the overrides, the recording setup and, if asked for, the
 * invariant checks. The runner works on that copy, and ReportSaves settles the final status once
 * the run is over.
 */
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/gemisles/CommandVoice.h"
#include "apps/gemisles/Commands.h"
#include "apps/gemisles/GameRecording.h"
#include "apps/gemisles/OptionChecks.h"
#include "apps/gemisles/SaveReport.h"
#include "apps/gemisles/SceneOverrides.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/autopilot/GameInvariants.h"
#include "game/composition/GameTypes.h"

namespace gemisles {

void AddSimCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<engine::HeadlessOptions>();
    options->scene = std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
    CLI::App* sim = app.add_subcommand(
        "sim", "Run a scene headless at a fixed step, driven by a script; write a trace and state");
    AddDataDirOption(*sim);
    sim->add_option("--scene", options->scene, "Scene file to run (default: the main scene)")
        ->type_name("FILE")
        ->check(ExistingFileOf("a scene file"));
    sim->add_option("--seed", options->seed, "Seed of the random source (default 1)")
        ->type_name("N")
        ->check(SeedValidator());
    sim->add_option("--dt", options->dt, "Fixed step in seconds of game time (default 1/60)")
        ->type_name("S")
        ->check(Seconds(false));
    auto* frames = sim->add_option("--frames", options->frames, "Number of frames to run")
                       ->type_name("N")
                       ->check(WholeNumber(0, engine::HeadlessOptions::MAX_FRAMES));
    auto* seconds =
        sim->add_option("--seconds", options->seconds, "Seconds to run (at --dt a frame)")
            ->type_name("S")
            ->check(Seconds(true));
    // Both give the run's length, so the parser refuses them together; a line with neither is
    // refused in the callback.
    frames->excludes(seconds);
    sim->add_option("--script", options->script, "JSON file of timed inputs")
        ->type_name("FILE")
        ->check(ExistingFileOf("a script file"));
    sim->add_option("--trace", options->trace,
                    "Write the trace as JSON Lines to FILE, or - for stdout")
        ->type_name("FILE|-");
    sim->add_flag("--state", options->state, "Print a JSON summary of the final state");
    auto* record =
        sim->add_option("--record", options->record, "Record the run for gemisles replay to FILE")
            ->type_name("FILE");
    auto sets = std::make_shared<std::vector<std::string>>();
    AddSetOption(*sim, *sets, false)->excludes(record);
    sim->add_flag("--watch", options->watch,
                  "Run at the pace of the wall clock and reload the scene and project whenever one "
                  "of their files changes, keeping the progress and the miner's place; an edit "
                  "that does not load is reported and the run goes on")
        ->excludes(record);
    auto invariants = std::make_shared<bool>(false);
    sim->add_flag("--invariants", *invariants,
                  "Check the game's books after every frame; the first broken one fails the run");
    sim->callback([options, frames, seconds, sets, invariants, &status] {
        // The counts are tested, not the values, because 0 is a valid length for both options.
        // RequiredError is one of CLI11's parse errors, so it takes the same path as other
        // mistakes on the command line.
        if (frames->count() == 0 && seconds->count() == 0) {
            throw CLI::RequiredError("--frames or --seconds");
        }
        // Silenced before the overrides are checked, since that check may already load the scene.
        engine::Log::SetConsoleEnabled(false);
        VoicedLines err(std::cerr, "sim");
        std::optional<engine::scene::DataOverrides> overrides;
        if (const int problem = ReadOverrides(options->scene, *sets, overrides, err)) {
            status = problem;
            return;
        }
        // The pointers added below refer to locals of this callback, so they go into a copy and
        // the shared options do not hold them.
        engine::HeadlessOptions run = *options;
        run.overrides = &*overrides;
        run.recording = GameRecording();
        // Declared outside the condition because the list of drivers keeps its address until the
        // run ends.
        GameInvariants checks(&std::cerr);
        if (*invariants) {
            run.drivers.push_back(&checks);
        }
        engine::HeadlessRunner runner(GameRegistry());
        // The run finishes before the report, so its last saves are counted. A run that returned 0
        // but lost its progress becomes 1; a 2 from the runner stays 2.
        status = ReportSaves(runner.Run(run, std::cout, err), err);
    });
}

}  // namespace gemisles
