#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Input;

// One frame's input as a replay keeps it: everything the game can read from the Input once the
// back end has written it, so that writing it back makes the same frame.
struct RecordedInput {
    glm::vec2 stick{0.0f};
    glm::vec2 pointer{0.0f};
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    // One bit per Key, by its value.
    std::uint32_t keysHeld = 0;
    std::uint32_t keysDown = 0;
    std::uint32_t keysUp = 0;
    glm::vec2 screen{0.0f};

    static RecordedInput Capture(const Input& input);
    // Makes `input` read exactly as the captured one did.
    void WriteTo(Input& input) const;

    // The members that differ from `previous` (this frame's edges whenever they are set), and
    // back: `Read` starts from `previous` and throws std::runtime_error naming a bad member.
    nlohmann::json ChangesSince(const RecordedInput& previous) const;
    static RecordedInput Read(const nlohmann::json& changes, const RecordedInput& previous);

    bool operator==(const RecordedInput&) const = default;
};

}  // namespace engine
