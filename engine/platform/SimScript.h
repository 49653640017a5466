#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Timed inputs for the headless runner, read from a JSON array such as
//   [{"at": 1.5, "stick": [1, 0]}, {"at": 3, "stick": [0, 0]}]
// `at` is in seconds of real (unscaled) time; an input takes effect from the first frame that
// starts at or after it. Entries are applied in time order, ties in file order.
class SimScript {
public:
    struct Entry {
        double at = 0.0;
        std::optional<glm::vec2> stick;
    };

    // Throws std::runtime_error listing every problem with the file and JSON path.
    static SimScript Load(const std::filesystem::path& file);
    static SimScript Parse(std::string_view text, const std::string& label);

    // Applies every entry due by `frameStart` seconds of real time.
    void ApplyDue(double frameStart, World& world);
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

}  // namespace engine
