#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

// Checks of the values options take, which say in words what the option needs. A value that
// fails one makes the command line's error "FLAG needs WHAT, not 'VALUE'", and a flag given
// without its value "FLAG needs WHAT" (CommandLineErrors); the help shows neither.
namespace gemisles {

// A whole number written in decimal digits (with a minus sign for one below 0), from `min` to
// `max`: no fraction, exponent, hexadecimal or sign of plus.
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max);
// A --seed: a whole number from 0 to 2^64 - 1, refused rather than wrapped.
const CLI::Validator& SeedValidator();
// A number of seconds: above 0, or 0 or more when `zero` is allowed (a fixed step, a length).
CLI::Validator Seconds(bool zero);
// A bot's --until: win, or a whole number of seconds of game time that the headless runner can
// play at 60 frames a second.
CLI::Validator UntilValidator();
// A file that exists and is not a directory, described as `what` ("a scene file").
CLI::Validator ExistingFileOf(const std::string& what);

// The words CLI::Option::get_type_name() carries after the option's name for its check: what
// the option needs; empty for an option without one of the checks above.
std::string NeedsOf(const CLI::Option& option);

}  // namespace gemisles
