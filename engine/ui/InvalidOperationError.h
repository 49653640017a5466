#pragma once

#include <stdexcept>
#include <string>

namespace engine::ui {

// A call that the current data does not allow: a lookup that finds no matching entry, or more
// than one. Raised by the UI libraries to the game code that called them, which does not catch it.
class InvalidOperationError : public std::runtime_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::ui
