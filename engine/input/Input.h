#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The player's input as the game reads it in one frame. Back ends write it at the input step:
// the window from the mouse, touch and keyboard, the headless runner from its script.
class Input {
public:
    // The stick of the on-screen joystick or its keyboard fallback, each axis in [-1, 1].
    glm::vec2 stick() const { return stick_; }
    void SetStick(glm::vec2 value);

private:
    glm::vec2 stick_{0.0f};
};

}  // namespace engine
