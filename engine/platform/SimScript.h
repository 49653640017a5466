#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scene {
class Registry;
}

namespace engine {

class Runtime;
class World;

// Timed inputs for the headless runner, read from a JSON array such as
//   [{"at": 1.5, "stick": [1, 0]}, {"at": 2, "press": "HUD/Settings Button"}, {"at": 3, "stick":
//   [0, 0]}]
// `at` is in seconds of real (unscaled) time; an input takes effect from the first frame that
// starts at or after it. Entries are applied in time order, ties in file order. A press goes
// down and up at the centre of the button at that object path, through the UI's pointer input as
// a finger's would.
class SimScript {
public:
    struct Entry {
        double at = 0.0;
        std::optional<glm::vec2> stick;
        std::optional<std::string> press;
        // The entry's JSON path, for messages.
        std::string where;
    };

    // Throws std::runtime_error listing every problem with the file and JSON path.
    static SimScript Load(const std::filesystem::path& file);
    static SimScript Parse(std::string_view text, const std::string& label);

    // Problems with the presses against `scene`, loaded but not started by a runtime of its own
    // (starting the game reads and may write the saved progress, which a script that cannot run
    // must not touch): paths that name no object (with the nearest button's path when one is
    // close), or an object without a button. Empty when every press can be made.
    std::vector<std::string> CheckPressesIn(const scene::Registry& registry,
                                            const std::filesystem::path& scene) const;

    // Applies every entry due by `frameStart` seconds of real time to the runtime's input and UI.
    // Throws std::runtime_error for a press whose object or button is gone by then.
    void ApplyDue(double frameStart, Runtime& runtime);
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::string> CheckPresses(World& world) const;
    // The problem with pressing `path` now, or "".
    static std::string PressProblem(World& world, const std::string& path);

    std::string label_;
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

}  // namespace engine
