#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/DataOverrides.h"

// `--set PATH=VALUE`: a value of the scene or project set for one run in place of the file's, as
// `play`, `sim`, `bot` and `balance` take it.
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

// The values of a run's --set options (each PATH=VALUE, as AddSetOption took them) read into
// `overrides` and checked against `scene` as CheckOverrides does, before the game starts. Returns
// CheckOverrides' status; on 0 `overrides` holds the values (none when `sets` is empty).
int ReadOverrides(const std::filesystem::path& scene, const std::vector<std::string>& sets,
                  std::optional<engine::scene::DataOverrides>& overrides, std::ostream& err);

}  // namespace gemisles
