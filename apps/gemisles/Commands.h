#pragma once

#include <CLI/CLI.hpp>

// Each subcommand of the gemisles binary registers itself here; every one but help and balance
// (whose games each get a fresh directory of their own) takes --data-dir.
namespace gemisles {

// Adds --data-dir DIR to a subcommand; the directory overrides the save location for the process.
void AddDataDirOption(CLI::App& command);

// Each sets `status` to the process exit status when its command runs.
void AddPlayCommand(CLI::App& app, int& status);
void AddSimCommand(CLI::App& app, int& status);
void AddReplayCommand(CLI::App& app, int& status);
void AddBotCommand(CLI::App& app, int& status);
void AddBalanceCommand(CLI::App& app, int& status);
void AddSceneCommand(CLI::App& app, int& status);
void AddStoreCommand(CLI::App& app, int& status);
void AddSoundsCommand(CLI::App& app, int& status);
// `help [COMMAND...]`: the usage of the binary or of a command, as --help shows it.
void AddHelpCommand(CLI::App& app, int& status);

}  // namespace gemisles
