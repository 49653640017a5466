/*
 * Joins a list of load errors into one text, one per line, for what(), and keeps the separate
 * entries for errors().
 */
#include "engine/scene/SceneLoadError.h"

namespace engine::scene {
namespace {

std::string Summary(const std::vector<std::string>& errors) {
    std::string text;
    for (const auto& e : errors) {
        text += text.empty() ? "" : "\n";
        text += e;
    }
    return text;
}

}  // namespace

// The base is built before errors_, so Summary reads the list before it is moved away.
SceneLoadError::SceneLoadError(std::vector<std::string> errors)
    : std::runtime_error(Summary(errors)), errors_(std::move(errors)) {}

}  // namespace engine::scene
