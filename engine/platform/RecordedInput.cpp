/*
 * Turns an Input into a plain record of one frame and back, and that record into a JSON object of
 * changes and back. The Input takes no edges directly, so writing to it works out the state before
 * the frame and makes the presses and releases again. The JSON side is a pair: reading needs the
 * same previous record that writing was given, so frames have to be read in the order they were
 * written.
 */
#include "engine/platform/RecordedInput.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);
// The shift needs KEY_COUNT below the 32 bits of the mask. With 3 keys this would be 8 - 1 = 7,
// the lowest three bits.
constexpr std::uint32_t ALL_KEYS = (1u << KEY_COUNT) - 1u;

// Makes a frame's edges: a press, a release, or both in the order that `before` (the state
// held when the frame started) allows.
template <typename Press, typename Release>
void Replay(bool before, bool wentDown, bool wentUp, Press press, Release release) {
    // Both edges in one frame end in the state they began with, so the order follows from
    // `before`: a held key is released and pressed again, a free one is tapped. The other order
    // would leave the wrong held state.
    if (wentDown && wentUp) {
        if (before) {
            release();
            press();
        } else {
            press();
            release();
        }
    } else if (wentDown) {
        press();
    } else if (wentUp) {
        release();
    }
}

// The held state at the start of a frame that ends `held` after these edges.
bool HeldBefore(bool held, bool wentDown, bool wentUp) {
    // A single edge tells the earlier state by itself: released now means held before, pressed now
    // means free before. With both edges or none the frame ends as it began, so `held` is the
    // answer.
    if (wentDown != wentUp) {
        return wentUp;
    }
    return held;
}

nlohmann::json Pair(glm::vec2 v) {
    return nlohmann::json::array({v.x, v.y});
}

glm::vec2 ReadPair(const nlohmann::json& value, const char* name) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw std::runtime_error(std::string(name) + " must be an array of two numbers");
    }
    const glm::vec2 v(value[0].get<float>(), value[1].get<float>());
    // Tested after the narrowing to float, because a number such as 1e300 is finite in the JSON
    // but too large for a float.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        throw std::runtime_error(std::string(name) + " must be finite");
    }
    return v;
}

bool ReadBool(const nlohmann::json& value, const char* name) {
    if (!value.is_boolean()) {
        throw std::runtime_error(std::string(name) + " must be true or false");
    }
    return value.get<bool>();
}

std::uint32_t ReadKeys(const nlohmann::json& value, const char* name) {
    // Negative and fractional numbers are not unsigned in the parser's terms and fail here. The
    // comparison is made in 64 bits, so a value too wide for the mask is refused before it could
    // be truncated into a valid one.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > ALL_KEYS) {
        throw std::runtime_error(std::string(name) + " must be a key mask from 0 to " +
                                 std::to_string(ALL_KEYS));
    }
    return value.get<std::uint32_t>();
}

}  // namespace

RecordedInput RecordedInput::Capture(const Input& input) {
    RecordedInput r;
    r.stick = input.stick();
    r.pointer = input.pointerPosition();
    r.held = input.pointerHeld();
    r.wentDown = input.pointerWentDown();
    r.wentUp = input.pointerWentUp();
    for (std::size_t i = 0; i < KEY_COUNT; ++i) {
        const Key key = static_cast<Key>(i);
        // The key with value i owns bit i in all three masks, so key 3 alone gives 8. WriteTo
        // shifts the same way, and recordings hold these numbers, so reordering Key changes what
        // an existing recording means.
        r.keysHeld |= (input.KeyHeld(key) ? 1u : 0u) << i;
        r.keysDown |= (input.KeyWentDown(key) ? 1u : 0u) << i;
        r.keysUp |= (input.KeyWentUp(key) ? 1u : 0u) << i;
    }
    r.screen = input.screenSize();
    return r;
}

void RecordedInput::WriteTo(Input& input) const {
    // The Input changes only through its back-end calls: hold what was held before the frame,
    // start the frame, then make its edges.
    Input fresh;
    if (HeldBefore(held, wentDown, wentUp)) {
        fresh.PressPointer(pointer);
    }
    for (std::size_t i = 0; i < KEY_COUNT; ++i) {
        const bool h = (keysHeld >> i) & 1u;
        if (HeldBefore(h, (keysDown >> i) & 1u, (keysUp >> i) & 1u)) {
            fresh.PressKey(static_cast<Key>(i));
        }
    }
    // The presses above come before this call so that they count as held from earlier; the ones
    // below come after it so that they count as this frame's edges.
    fresh.BeginFrame();
    Replay(
        HeldBefore(held, wentDown, wentUp), wentDown, wentUp, [&] { fresh.PressPointer(pointer); },
        [&] { fresh.ReleasePointer(pointer); });
    for (std::size_t i = 0; i < KEY_COUNT; ++i) {
        const Key key = static_cast<Key>(i);
        const bool h = (keysHeld >> i) & 1u;
        const bool down = (keysDown >> i) & 1u;
        const bool up = (keysUp >> i) & 1u;
        Replay(
            HeldBefore(h, down, up), down, up, [&] { fresh.PressKey(key); },
            [&] { fresh.ReleaseKey(key); });
    }
    // A frame with the pointer up and no edge has passed no position so far, so it is set here
    // whatever happened above.
    fresh.MovePointer(pointer);
    fresh.SetStick(stick);
    fresh.SetScreenSize(screen);
    // Replaces the whole object, so nothing that `input` held earlier mixes with the recorded
    // frame.
    input = fresh;
}

nlohmann::json RecordedInput::ChangesSince(const RecordedInput& previous) const {
    nlohmann::json changes = nlohmann::json::object();
    if (stick != previous.stick) {
        changes["stick"] = Pair(stick);
    }
    if (pointer != previous.pointer) {
        changes["pointer"] = Pair(pointer);
    }
    if (held != previous.held) {
        changes["held"] = held;
    }
    // Edges are not compared with `previous`: presses in two frames running must both be written.
    // A missing member stands for no edge.
    if (wentDown) {
        changes["down"] = true;
    }
    if (wentUp) {
        changes["up"] = true;
    }
    if (keysHeld != previous.keysHeld) {
        changes["keys"] = keysHeld;
    }
    if (keysDown != 0) {
        changes["keysDown"] = keysDown;
    }
    if (keysUp != 0) {
        changes["keysUp"] = keysUp;
    }
    if (screen != previous.screen) {
        changes["screen"] = Pair(screen);
    }
    return changes;
}

RecordedInput RecordedInput::Read(const nlohmann::json& changes, const RecordedInput& previous) {
    if (!changes.is_object()) {
        throw std::runtime_error("the input must be an object");
    }
    RecordedInput r = previous;
    // Everything else carries over from the previous frame, but edges last one frame. Without this
    // reset, one recorded press would repeat in the following frames.
    r.wentDown = r.wentUp = false;
    r.keysDown = r.keysUp = 0;
    for (const auto& [name, value] : changes.items()) {
        if (name == "stick") {
            r.stick = ReadPair(value, "stick");
        } else if (name == "pointer") {
            r.pointer = ReadPair(value, "pointer");
        } else if (name == "held") {
            r.held = ReadBool(value, "held");
        } else if (name == "down") {
            r.wentDown = ReadBool(value, "down");
        } else if (name == "up") {
            r.wentUp = ReadBool(value, "up");
        } else if (name == "keys") {
            r.keysHeld = ReadKeys(value, "keys");
        } else if (name == "keysDown") {
            r.keysDown = ReadKeys(value, "keysDown");
        } else if (name == "keysUp") {
            r.keysUp = ReadKeys(value, "keysUp");
        } else if (name == "screen") {
            r.screen = ReadPair(value, "screen");
        } else {
            // Refused rather than skipped, since a replay that ignored part of its input would
            // drift from the recorded game.
            throw std::runtime_error("unknown input member \"" + name + "\"");
        }
    }
    return r;
}

}  // namespace engine
