#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>

namespace gemisles {

// The exit status of a command line that cannot run: an unknown command or flag, a missing or bad
// value. Every subcommand exits with it, whatever the parser's own code for the fault.
inline constexpr int BAD_COMMAND_LINE = 2;

// Answers a parse error of `app` (the binary's root command): help goes to `out` with status 0;
// anything else is one line on `err` naming the command and what is wrong with the nearest
// command or flag suggested for a slip (`gemisles: unknown command 'plya'; did you mean
// 'play'?`), then where to find the usage, and BAD_COMMAND_LINE.
int AnswerParseError(const CLI::App& app, const CLI::ParseError& error, std::ostream& out,
                     std::ostream& err);

}  // namespace gemisles
