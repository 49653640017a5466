#include <iostream>
#include <memory>

#include "apps/gemisles/Commands.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/composition/GameTypes.h"

namespace gemisles {

void AddSimCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<engine::HeadlessOptions>();
    CLI::App* sim = app.add_subcommand(
        "sim", "Run a scene headless at a fixed step, driven by a script; write a trace and state");
    AddDataDirOption(*sim);
    sim->add_option("--scene", options->scene, "Scene file to run")
        ->required()
        ->check(CLI::ExistingFile);
    sim->add_option("--seed", options->seed, "Seed of the random source (default 1)");
    sim->add_option("--dt", options->dt, "Fixed step in seconds of game time (default 1/60)")
        ->check(CLI::PositiveNumber);
    auto* frames = sim->add_option("--frames", options->frames, "Number of frames to run")
                       ->check(CLI::NonNegativeNumber);
    auto* seconds =
        sim->add_option("--seconds", options->seconds, "Seconds to run (at --dt a frame)")
            ->check(CLI::NonNegativeNumber);
    frames->excludes(seconds);
    sim->add_option("--script", options->script, "JSON file of timed inputs")
        ->check(CLI::ExistingFile);
    sim->add_option("--trace", options->trace,
                    "Write the trace as JSON Lines to FILE, or - for stdout")
        ->type_name("FILE|-");
    sim->add_flag("--state", options->state, "Print a JSON summary of the final state");
    sim->callback([options, frames, seconds, &status] {
        if (frames->count() == 0 && seconds->count() == 0) {
            throw CLI::RequiredError("--frames or --seconds");
        }
        engine::Log::SetConsoleEnabled(false);
        engine::HeadlessRunner runner(GameRegistry());
        status = runner.Run(*options, std::cout, std::cerr);
    });
}

}  // namespace gemisles
