#include <CLI/CLI.hpp>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "apps/gemisles/CommandLineErrors.h"
#include "apps/gemisles/Commands.h"
#include "apps/gemisles/PlainHelpFormatter.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Gem Isles: mine gems, fill the backpack, open the islands.", "gemisles"};
    // Before the subcommands, which take the formatter of their parent when added.
    app.formatter(std::make_shared<gemisles::PlainHelpFormatter>());
    app.require_subcommand(1);
    app.set_version_flag("--version", "gemisles " GEM_VERSION, "Print the version and exit");
    int status = EXIT_SUCCESS;
    gemisles::AddPlayCommand(app, status);
    gemisles::AddSimCommand(app, status);
    gemisles::AddReplayCommand(app, status);
    gemisles::AddBotCommand(app, status);
    gemisles::AddBalanceCommand(app, status);
    gemisles::AddSceneCommand(app, status);
    gemisles::AddStoreCommand(app, status);
    gemisles::AddSoundsCommand(app, status);
    gemisles::AddHelpCommand(app, status);
    // The terminal shows warnings and errors; every command takes --verbose for the rest. The
    // level is set once the line is parsed, before the command runs.
    bool verbose = false;
    for (CLI::App* command : app.get_subcommands({})) {
        command->add_flag("--verbose", verbose, "Show the log's information lines too");
    }
    app.parse_complete_callback([&verbose] {
        if (verbose) {
            engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        }
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return gemisles::AnswerParseError(app, e, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "gemisles: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
    return status;
}
