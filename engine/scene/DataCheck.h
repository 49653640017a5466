#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {

// Collects what a record or component finds wrong in its own data, under the record's (or
// component's) JSON path: errors, which stop the load (a value that would index out of range or a
// missing object), and warnings, about values that load as authored but are likely mistakes.
class DataCheck {
public:
    DataCheck(std::string prefix, std::vector<std::string>& errors,
              std::vector<std::string>& warnings)
        : prefix_(std::move(prefix)), errors_(errors), warnings_(warnings) {}

    // `field` is a path below the record, such as "StoneDSSOs[1]"; empty for the record itself.
    void Error(std::string_view field, std::string_view message);
    // A line "<file>: <path>: warning: <message>".
    void Warning(std::string_view field, std::string_view message);

private:
    std::string At(std::string_view field) const;

    std::string prefix_;
    std::vector<std::string>& errors_;
    std::vector<std::string>& warnings_;
};

}  // namespace engine::scene
