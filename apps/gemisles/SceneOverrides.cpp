/*
 * Reads the --set options and proves them by loading the scene before a run starts. A PATH=VALUE
 * text is parsed twice: in AddSetOption's check, to refuse a malformed one as the line is read,
 * and in ReadOverrides, to keep the result. CheckOverrides then loads the scene with the values
 * and, if that fails, once more without them to tell where the problem lies.
 */
#include "apps/gemisles/SceneOverrides.h"

#include <stdexcept>
#include <utility>

#include "engine/di/CompositionError.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"

namespace gemisles {
namespace {

// The problems of loading `scene` for a check, with `overrides` when not null; empty when it
// loads.
std::vector<std::string> LoadProblems(const std::filesystem::path& scene,
                                      engine::scene::DataOverrides* overrides) {
    // A runtime of its own: the project is read once per runtime, so each check reads it afresh.
    engine::Runtime runtime(GameRegistry());
    // Provided before CheckScene, so that the load finds the overrides; null stands for a plain
    // load.
    runtime.world().Provide<engine::scene::DataOverrides>(overrides);
    try {
        runtime.CheckScene(scene);
    } catch (const engine::scene::SceneLoadError& e) {
        return e.errors();
    } catch (const engine::di::CompositionError& e) {
        std::vector<std::string> lines;
        for (const auto& p : e.problems()) {
            lines.push_back(scene.string() + ": composition: " + p);
        }
        return lines;
    }
    // Asked after the load, which is what matches paths to places: a path left over is a problem
    // even though the scene loaded.
    return overrides != nullptr ? overrides->Unmatched() : std::vector<std::string>();
}

}  // namespace

CLI::Option* AddSetOption(CLI::App& command, std::vector<std::string>& sets, bool choices) {
    const std::string needs = choices ? "PATH=V1,V2,..." : "PATH=VALUE";
    return command
        .add_option("--set", sets,
                    choices ? "Play every combination of these values of the scene or project, "
                              "PATH a JSON path (records.jewelryBase.jspReq=180,220); repeatable"
                            : "Set the value at PATH of the scene or project for this run "
                              "(records.jewelryBase.jspReq=220); repeatable")
        ->type_name(needs)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator(
            [choices](std::string& text) {
                try {
                    if (choices) {
                        engine::scene::DataOverride::ParseChoices(text);
                    } else {
                        engine::scene::DataOverride::Parse(text);
                    }
                } catch (const std::invalid_argument& e) {
                    // A validator answers with its message, so the exception becomes text here.
                    return std::string(e.what());
                }
                return std::string();
            },
            needs));
}

int CheckOverrides(const std::filesystem::path& scene,
                   const std::vector<engine::scene::DataOverride>& overrides, std::ostream& err) {
    engine::scene::DataOverrides set(overrides);
    const std::vector<std::string> problems = LoadProblems(scene, &set);
    if (problems.empty()) {
        return 0;
    }
    // If this plain load is clean, the overrides are to blame: the first load's problems are
    // printed after "--set: " and the result is 2. If the scene fails by itself, its own problems
    // are printed instead and the result is 1.
    const std::vector<std::string> plain = LoadProblems(scene, nullptr);
    for (const std::string& line : plain.empty() ? problems : plain) {
        err << (plain.empty() ? "--set: " : "") << line << '\n';
    }
    return plain.empty() ? 2 : 1;
}

int ReadOverrides(const std::filesystem::path& scene, const std::vector<std::string>& sets,
                  std::optional<engine::scene::DataOverrides>& overrides, std::ostream& err) {
    std::vector<engine::scene::DataOverride> parsed;
    for (const std::string& set : sets) {
        // Parse throws std::invalid_argument on malformed text, so the texts must have passed
        // AddSetOption's check.
        parsed.push_back(engine::scene::DataOverride::Parse(set));
    }
    // An empty list skips the check, so a run without --set does not load the scene an extra time.
    if (const int problem = parsed.empty() ? 0 : CheckOverrides(scene, parsed, err)) {
        return problem;
    }
    // Filled even when there are no values, so that callers can dereference it after a 0.
    overrides.emplace(std::move(parsed));
    return 0;
}

}  // namespace gemisles
