/*
 * Turns reported presses and releases into held state plus edges for one frame. BeginFrame clears
 * the edges but not the held state, so it must run before the frame's events are reported.
 */
#include "engine/input/Input.h"

#include <glm/common.hpp>

namespace engine {

void Input::SetStick(glm::vec2 value) {
    stick_ = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Input::BeginFrame() {
    pointerWentDown_ = false;
    pointerWentUp_ = false;
    keysDown_.reset();
    keysUp_.reset();
}

void Input::PressPointer(glm::vec2 position) {
    pointerPosition_ = position;
    // A repeated press while held moves the pointer but gives no second edge.
    if (!pointerHeld_) {
        pointerHeld_ = true;
        pointerWentDown_ = true;
    }
}

void Input::ReleasePointer(glm::vec2 position) {
    pointerPosition_ = position;
    if (pointerHeld_) {
        pointerHeld_ = false;
        pointerWentUp_ = true;
    }
}

void Input::PressKey(Key key) {
    if (!keysHeld_.test(Index(key))) {
        keysHeld_.set(Index(key));
        keysDown_.set(Index(key));
    }
}

void Input::ReleaseKey(Key key) {
    if (keysHeld_.test(Index(key))) {
        keysHeld_.reset(Index(key));
        keysUp_.set(Index(key));
    }
}

// Goes through the normal release calls so that everything held also reports its up edge, and what
// was not held reports none.
void Input::ReleaseAll() {
    ReleasePointer(pointerPosition_);
    for (std::size_t i = 0; i < keysHeld_.size(); ++i) {
        if (keysHeld_.test(i)) {
            ReleaseKey(static_cast<Key>(i));
        }
    }
}

}  // namespace engine
