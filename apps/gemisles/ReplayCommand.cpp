/*
 * Defines the replay subcommand, which plays a recording back without a window through the
 * engine's replay runner and hands the runner's result to the command's status.
 */
#include <iostream>
#include <memory>

#include "apps/gemisles/CommandVoice.h"
#include "apps/gemisles/Commands.h"
#include "apps/gemisles/GameRecording.h"
#include "apps/gemisles/OptionChecks.h"
#include "engine/core/Log.h"
#include "engine/platform/ReplayRunner.h"
#include "game/composition/GameTypes.h"

namespace gemisles {

void AddReplayCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<engine::ReplayOptions>();
    CLI::App* replay = app.add_subcommand(
        "replay", "Play a recording again headless and check its state against the recording");
    replay->add_option("FILE", options->file, "The recording (play --record, sim --record)")
        ->required()
        ->check(ExistingFileOf("a recording"));
    replay->add_option("--scene", options->scene, "The scene to run instead of the recorded path")
        ->type_name("FILE")
        ->check(ExistingFileOf("a scene file"));
    replay->add_flag("--state", options->state, "Print a JSON summary of the final state");
    replay->callback([options, &status] {
        // Turned off before the runner is built, so log lines do not mix with the command's own
        // output.
        engine::Log::SetConsoleEnabled(false);
        // The same GameRecording() that play and sim give their runners, so recording and
        // replaying share one setup and change together.
        options->setup = GameRecording();
        engine::ReplayRunner runner(GameRegistry());
        VoicedLines err(std::cerr, "replay");
        status = runner.Run(*options, std::cout, err);
    });
}

}  // namespace gemisles
