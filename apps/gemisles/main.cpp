#include <CLI/CLI.hpp>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "apps/gemisles/Commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Gem Isles: mine gems, fill the backpack, open the islands."};
    app.require_subcommand(1);
    int status = EXIT_SUCCESS;
    gemisles::AddPlayCommand(app, status);
    gemisles::AddSimCommand(app, status);
    gemisles::AddSceneCommand(app, status);
    gemisles::AddStoreCommand(app, status);
    gemisles::AddSoundsCommand(app, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "gemisles: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
    return status;
}
