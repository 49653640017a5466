/*
 * Feeds SDL's mouse, touch and keyboard events into one Input as a single pointer and a small set
 * of keys. Mouse positions are scaled from points and touch positions from fractions, both with
 * the sizes last given to SetSizes. That call therefore has to come before the first event: until
 * then the drawable size is zero and every touch lands at (0, 0).
 */
#include "engine/platform/SdlInput.h"

#include <SDL_touch.h>

#include <optional>

#include "engine/input/Input.h"

namespace engine {

namespace {

// Scancodes name a key's place on the keyboard, not its letter, so W, A, S and D stay together on
// other layouts. A key without a match gives nullopt, and Handle drops it.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_F3:
            return Key::F3;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SdlInput::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    drawableSize_ = glm::vec2(drawableSize);
    // Worked out for each axis: a 400x300 window with an 800x600 drawable gives (2, 2), so a mouse
    // at (10, 20) becomes (20, 40). A window with a zero side would divide by zero, so it falls
    // back to 1.
    pixelsPerPoint_ = windowSize.x > 0 && windowSize.y > 0
                          ? glm::vec2(drawableSize) / glm::vec2(windowSize)
                          : glm::vec2(1.0f);
    input_.SetScreenSize(drawableSize_);
}

glm::vec2 SdlInput::FromPoints(float x, float y) const {
    return glm::vec2(x, y) * pixelsPerPoint_;
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                input_.MovePointer(
                    FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 at =
                    FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    input_.PressPointer(at);
                } else {
                    input_.ReleasePointer(at);
                }
            }
            break;
        case SDL_FINGERDOWN:
            if (!fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                // Touch positions are fractions of the window, so (0.5, 0.25) on an 800x600
                // drawable is (400, 150).
                input_.PressPointer(glm::vec2(e.tfinger.x, e.tfinger.y) * drawableSize_);
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                input_.MovePointer(glm::vec2(e.tfinger.x, e.tfinger.y) * drawableSize_);
            }
            break;
        case SDL_FINGERUP:
            // Another finger's lift must not end the press. Once the followed finger lifts, one
            // still resting on the screen is not taken up; the next SDL_FINGERDOWN is.
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                input_.ReleasePointer(glm::vec2(e.tfinger.x, e.tfinger.y) * drawableSize_);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = KeyOf(e.key.keysym.scancode)) {
                if (e.type == SDL_KEYDOWN) {
                    input_.PressKey(*key);
                } else {
                    input_.ReleaseKey(*key);
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
