#pragma once

#include <bitset>
#include <cstddef>
#include <glm/vec2.hpp>

#include "engine/input/Key.h"

namespace engine {

// The player's input as the game reads it in one frame. Back ends write it at the input step:
// the window from the mouse, touch and keyboard, the headless runner from its script. Positions
// are in drawable pixels with the origin at the top left and y growing downwards.
class Input {
public:
    // The scripted stick of the headless runner, each axis in [-1, 1]; (0, 0) in the window.
    glm::vec2 stick() const { return stick_; }
    void SetStick(glm::vec2 value);

    // The primary pointer (the mouse, or the first finger): where it is, whether it is held, and
    // whether it went down or up during this frame (both can happen in one frame).
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerWentDown() const { return pointerWentDown_; }
    bool pointerWentUp() const { return pointerWentUp_; }

    // Keys held now, and keys that went down or up during this frame.
    bool KeyHeld(Key key) const { return keysHeld_.test(Index(key)); }
    bool KeyWentDown(Key key) const { return keysDown_.test(Index(key)); }
    bool KeyWentUp(Key key) const { return keysUp_.test(Index(key)); }
    bool AnyKeyHeld() const { return keysHeld_.any(); }
    bool AnyKeyWentDown() const { return keysDown_.any(); }

    // The size of the drawable in pixels; (0, 0) without a window.
    glm::vec2 screenSize() const { return screenSize_; }

    // Written by back ends: BeginFrame forgets this frame's edges, the rest report what happened.
    void BeginFrame();
    void MovePointer(glm::vec2 position) { pointerPosition_ = position; }
    void PressPointer(glm::vec2 position);
    void ReleasePointer(glm::vec2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Releases everything held, as when the window loses focus.
    void ReleaseAll();
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

    glm::vec2 stick_{0.0f};
    glm::vec2 pointerPosition_{0.0f};
    bool pointerHeld_ = false;
    bool pointerWentDown_ = false;
    bool pointerWentUp_ = false;
    KeySet keysHeld_;
    KeySet keysDown_;
    KeySet keysUp_;
    glm::vec2 screenSize_{0.0f};
};

}  // namespace engine
