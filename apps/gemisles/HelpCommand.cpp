/*
 * Adds the `help` subcommand, which walks from the root command down one level for each word given
 * and prints the usage of the command it ends on. With no words that is the root itself. The first
 * word that names no subcommand at its level ends the walk with BAD_COMMAND_LINE.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/gemisles/CommandLineErrors.h"
#include "apps/gemisles/CommandVoice.h"
#include "apps/gemisles/Commands.h"
#include "apps/gemisles/NearestWord.h"

namespace gemisles {

void AddHelpCommand(CLI::App& app, int& status) {
    auto words = std::make_shared<std::vector<std::string>>();
    CLI::App* help = app.add_subcommand("help", "Show the usage of gemisles or of COMMAND");
    help->add_option("COMMAND", *words, "A command, and a subcommand of it (help store set)");
    help->callback([&app, words, &status] {
        const CLI::App* command = &app;
        std::string path = "gemisles";
        for (const std::string& word : *words) {
            const CLI::App* sub = nullptr;
            std::vector<std::string> names;
            // An empty filter lists all subcommands; without the argument CLI11 would return only
            // those chosen on this command line.
            for (const CLI::App* candidate : command->get_subcommands({})) {
                names.push_back(candidate->get_name());
                if (candidate->get_name() == word) {
                    sub = candidate;
                }
            }
            if (sub == nullptr) {
                std::cerr << Voice("help") << "unknown command '" << word << "'"
                          << (command == &app ? "" : " of " + path);
                if (const auto nearest = NearestWord(word, names)) {
                    std::cerr << "; did you mean '" << *nearest << "'?";
                }
                std::cerr << "\nRun 'gemisles help' for the commands.\n";
                status = BAD_COMMAND_LINE;
                return;
            }
            command = sub;
            // The path grows with the walk, so `help store set` heads its usage with "gemisles
            // store set".
            path += " " + word;
        }
        // Through the formatter: the root's own help would show this command's, as it ran.
        std::cout << command->get_formatter()->make_help(command, path, CLI::AppFormatMode::Normal);
        status = 0;
    });
}

}  // namespace gemisles
