/*
 * Builds one message from all the problems, one indented line for each.
 */
#include "engine/di/CompositionError.h"

namespace engine::di {
namespace {

std::string Join(const std::vector<std::string>& problems) {
    std::string text = "the scene cannot be composed:";
    for (const auto& p : problems) {
        text += "\n  " + p;
    }
    return text;
}

}  // namespace

// The base is initialised before the member, so Join reads the list before it is moved away.
CompositionError::CompositionError(std::vector<std::string> problems)
    : std::runtime_error(Join(problems)), problems_(std::move(problems)) {}

}  // namespace engine::di
