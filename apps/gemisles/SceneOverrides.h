#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/DataOverrides.h"

// `--set PATH=VALUE`: a value of the scene or project set for one run in place of the file's, as
// `bot` and `balance` take it.
namespace gemisles {

// Adds the repeatable --set option. With `choices` each takes PATH=V1,V2,... (a value per game
// of a sweep), otherwise PATH=VALUE; its written form is checked as the line is read.
CLI::Option* AddSetOption(CLI::App& command, std::vector<std::string>& sets, bool choices);

// Whether `scene` (with its project) loads with `overrides` applied: every path finds its place
// and the scene's reader accepts every value. Returns 0 when it does, else 1 when the scene does
// not load even without them and 2 when the overrides are to blame; each problem goes to `err`,
// a line each.
int CheckOverrides(const std::filesystem::path& scene,
                   const std::vector<engine::scene::DataOverride>& overrides, std::ostream& err);

}  // namespace gemisles
