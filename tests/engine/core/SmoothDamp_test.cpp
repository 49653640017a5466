#include <gtest/gtest.h>

#include "engine/core/VectorMath.h"

namespace {

float Turn(float from, float to, int frames, float smoothTime = 0.1f) {
    float velocity = 0.0f;
    float angle = from;
    for (int i = 0; i < frames; ++i) {
        angle = engine::SmoothDampAngle(angle, to, velocity, smoothTime, 1.0f / 60.0f);
    }
    return angle;
}

TEST(SmoothDampAngle, TakesTheShortWayRound) {
    // From 300 towards 90 the short way is +150 (through 360), not -210.
    const float first = Turn(300.0f, 90.0f, 1);
    EXPECT_GT(first, 300.0f);
    const float settled = Turn(300.0f, 90.0f, 240);
    EXPECT_NEAR(settled, 450.0f, 0.01f);  // 450 is 90 once wrapped
}

TEST(SmoothDampAngle, ApproachesWithoutPassingTheTarget) {
    float velocity = 0.0f;
    float angle = 0.0f;
    float previous = angle;
    for (int i = 0; i < 120; ++i) {
        angle = engine::SmoothDampAngle(angle, 40.0f, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_LE(angle, 40.0f);
        ASSERT_GE(angle, previous);
        previous = angle;
    }
    EXPECT_NEAR(angle, 40.0f, 0.05f);
    // A step that would carry past the target stops on it, with no velocity left.
    velocity = 100000.0f;
    EXPECT_FLOAT_EQ(engine::SmoothDampAngle(0.0f, 40.0f, velocity, 0.1f, 1.0f / 60.0f), 40.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);
}

}  // namespace
