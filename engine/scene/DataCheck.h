#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {

// Collects the invariant violations that a record or component finds in its own data; each is
// reported under the record's (or component's) JSON path.
class DataCheck {
public:
    DataCheck(std::string prefix, std::vector<std::string>& errors)
        : prefix_(std::move(prefix)), errors_(errors) {}

    // `field` is a path below the record, such as "StoneDSSOs[1]"; empty for the record itself.
    void Error(std::string_view field, std::string_view message);

private:
    std::string prefix_;
    std::vector<std::string>& errors_;
};

}  // namespace engine::scene
