#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::di {

// Invalid scene data found while composing: a reference no scope can satisfy, or a type asked
// for once but registered twice at one scope level. Carries every problem found.
class CompositionError : public std::runtime_error {
public:
    explicit CompositionError(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

}  // namespace engine::di
