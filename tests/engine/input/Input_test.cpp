/*
 * Tests that press and release edges last one frame while the held state carries over.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

TEST(Input, EdgesLastOneFrameAndRepeatsAreNotNewEdges) {
    engine::Input input;
    input.PressPointer({1, 2});
    // Both fall within one frame: neither edge may hide the other, though nothing is held at the
    // end.
    input.ReleasePointer({3, 4});
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(3, 4));
    input.BeginFrame();
    EXPECT_FALSE(input.pointerWentDown());
    EXPECT_FALSE(input.pointerWentUp());

    input.PressKey(engine::Key::W);
    input.BeginFrame();
    // No release came between, so this counts as a key repeat.
    input.PressKey(engine::Key::W);
    EXPECT_TRUE(input.KeyHeld(engine::Key::W));
    EXPECT_FALSE(input.KeyWentDown(engine::Key::W));
    input.ReleaseAll();
    EXPECT_TRUE(input.KeyWentUp(engine::Key::W));
    EXPECT_FALSE(input.AnyKeyHeld());
}

}  // namespace
