#pragma once

#include <SDL_events.h>

#include <glm/vec2.hpp>

namespace engine {

class Input;

// Turns the window system's mouse, touch and keyboard events into the frame's Input. Positions
// arrive in window points (mouse) or as fractions of the window (touch) and leave in drawable
// pixels. Only the first finger down is followed, until it lifts; the mouse events the system
// makes up from touches are ignored, so one touch is one pointer. The UI and the joystick read
// that pointer from the Input.
class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}

    // The window's sizes, for converting positions and for the UI's layout (through the Input's
    // screen size); call when they change.
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    void Handle(const SDL_Event& event);

private:
    glm::vec2 FromPoints(float x, float y) const;

    Input& input_;
    glm::vec2 pixelsPerPoint_{1.0f};
    glm::vec2 drawableSize_{0.0f};
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
