#include "engine/scene/SceneLoadError.h"

#include <unordered_set>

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

// The same line once: a template's fault is found again for every copy that names it.
std::vector<std::string> Distinct(std::vector<std::string> errors) {
    std::unordered_set<std::string> seen;
    std::erase_if(errors, [&](const std::string& e) { return !seen.insert(e).second; });
    return errors;
}

}  // namespace

SceneLoadError::SceneLoadError(std::vector<std::string> errors)
    : std::runtime_error(Summary(Distinct(errors))), errors_(Distinct(std::move(errors))) {}

}  // namespace engine::scene
