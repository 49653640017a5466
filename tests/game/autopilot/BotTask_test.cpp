#include "game/autopilot/BotTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

// Where the native stack stands in the function that calls this one.
[[gnu::noinline]] std::uintptr_t StackHere() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

struct Plans {
    FrameGate gate;
    std::uintptr_t lowest = UINTPTR_MAX;
    std::uintptr_t highest = 0;

    // A plan that finds nothing to do and ends at once, noting how deep the stack is.
    BotTask Nothing() {
        const std::uintptr_t at = StackHere();
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        co_return false;
    }
    // A plan of one frame.
    BotTask OneFrame() {
        co_await gate.Next();
        co_return true;
    }
    BotTask Fails() {
        throw std::runtime_error("no button");
        co_return false;
    }
};

// A loop of plans that each end at once (no way there, nothing to buy) runs in the stack of the
// loop, however long it goes on; one that waits a frame between them hands back as it should.
TEST(BotTask, PlansThatEndAtOnceInARowLeaveTheStackAsItWas) {
    Plans plans;
    int frames = 0;
    const auto root = [&]() -> BotTask {
        for (int i = 0; i < 20000; ++i) {
            if (co_await plans.Nothing()) {
                co_return false;
            }
        }
        frames += co_await plans.OneFrame() ? 1 : 0;
        for (int i = 0; i < 20000; ++i) {
            (void)co_await plans.Nothing();
        }
        co_return true;
    };
    plans.gate.Start(root());
    EXPECT_FALSE(plans.gate.finished()) << "waits for the next frame";
    plans.gate.Resume();
    ASSERT_TRUE(plans.gate.finished());
    EXPECT_TRUE(plans.gate.result());
    EXPECT_EQ(frames, 1);
    EXPECT_LT(plans.highest - plans.lowest, 16u * 1024u)
        << "the stack grew by " << plans.highest - plans.lowest << " bytes";
}

// An error thrown in a plan that ends at once reaches the plan that awaits it.
TEST(BotTask, AnErrorReachesTheAwaitingPlan) {
    Plans plans;
    bool caught = false;
    const auto root = [&]() -> BotTask {
        try {
            co_await plans.Fails();
        } catch (const std::runtime_error&) {
            caught = true;
        }
        co_return true;
    };
    plans.gate.Start(root());
    EXPECT_TRUE(caught);
    EXPECT_TRUE(plans.gate.finished());
}

}  // namespace
