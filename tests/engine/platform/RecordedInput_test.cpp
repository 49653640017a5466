/*
 * Sends recorded input through a full round trip and checks what the reader says about malformed
 * members. A live Input is driven through one frame and captured, its changes since the previous
 * capture become a line of JSON, and that line is read back against the same previous capture. The
 * result is written into an Input in an unrelated state, and capturing that one must give the
 * first capture again.
 */
#include "engine/platform/RecordedInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::RecordedInput;

// Every frame a back end can write, through the file's lines and back into an Input that held
// something else: the game reads the same pointer, keys, stick and screen.
TEST(RecordedInput, AFrameWrittenBackReadsAsTheRecordedOne) {
    // `before` runs ahead of BeginFrame and sets up what is already down; `frame` runs after it
    // and is the part being recorded.
    struct Case {
        const char* name;
        std::function<void(Input&)> before;
        std::function<void(Input&)> frame;
    };
    const glm::vec2 at(120.0f, 48.5f);
    const std::vector<Case> cases = {
        {"a press", [](Input&) {}, [&](Input& in) { in.PressPointer(at); }},
        {"a tap within one frame", [](Input&) {},
         [&](Input& in) {
             in.PressPointer(at);
             in.ReleasePointer(at + 3.0f);
         }},
        {"a lift and a new press within one frame", [&](Input& in) { in.PressPointer(at); },
         [&](Input& in) {
             in.ReleasePointer(at);
             in.PressPointer(at * 2.0f);
         }},
        {"a drag", [&](Input& in) { in.PressPointer(at); },
         [&](Input& in) { in.MovePointer(at + 40.0f); }},
        {"keys going down, up, held and tapped",
         [](Input& in) {
             in.PressKey(Key::Escape);
             in.PressKey(Key::Left);
         },
         [](Input& in) {
             in.PressKey(Key::W);
             in.ReleaseKey(Key::Escape);
             in.PressKey(Key::Space);
             in.ReleaseKey(Key::Space);
         }},
        {"a lost focus",
         [&](Input& in) {
             in.PressPointer(at);
             in.PressKey(Key::D);
         },
         [](Input& in) { in.ReleaseAll(); }},
        {"the stick and a new screen", [](Input&) {},
         [](Input& in) {
             in.SetStick({0.82f, -0.57f});
             in.SetScreenSize({540.0f, 1170.0f});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input played;
        c.before(played);
        // Taken before BeginFrame and needed twice: the changes are worked out against it, and
        // Read must be given the same one to rebuild the frame from those changes.
        const RecordedInput previous = RecordedInput::Capture(played);
        played.BeginFrame();
        c.frame(played);
        const RecordedInput recorded = RecordedInput::Capture(played);

        const auto line = nlohmann::json::parse(recorded.ChangesSince(previous).dump());
        const RecordedInput read = RecordedInput::Read(line, previous);
        Input replayed;
        // No case uses S or a press at (1, 1), so either of them left standing by WriteTo makes
        // the two captures differ.
        replayed.PressKey(Key::S);
        replayed.PressPointer({1.0f, 1.0f});
        read.WriteTo(replayed);
        EXPECT_EQ(RecordedInput::Capture(replayed), recorded) << line.dump();
    }
}

TEST(RecordedInput, ABadMemberIsNamed) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The highest mask, 2047, is eleven set bits; 4096 is bit 12 alone and so lies outside it.
    const std::vector<Case> cases = {
        {R"({"stick": [1]})", "stick must be an array of two numbers"},
        {R"({"held": 1})", "held must be true or false"},
        {R"({"keys": 4096})", "keys must be a key mask from 0 to 2047"},
        {R"({"mouse": [0, 0]})", "unknown input member \"mouse\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            RecordedInput::Read(nlohmann::json::parse(c.line), {});
            // Reached only when Read accepts the line; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.says);
        }
    }
}

}  // namespace
