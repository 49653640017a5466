#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::scene {

// Scene data that cannot be loaded. Each error names the file, the JSON path and what was
// expected there.
class SceneLoadError : public std::runtime_error {
public:
    explicit SceneLoadError(std::vector<std::string> errors);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

}  // namespace engine::scene
