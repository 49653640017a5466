/*
 * Checks an object that swings back and forth on one local axis. Scene places a buoy under a moved
 * dock with the movement fields of the case, and Watch steps the runtime frame by frame, noting
 * where the buoy first turns and how far it gets either way. Further tests cover the start delay
 * and a distance of zero.
 */
#include "game/util/MoveInPlaceOnAxis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// One bobbing object at local (1, 5, -2) under a moved parent; the swing is local.
std::string Scene(const std::string& fields) {
    // The buoy's world position is (11, 5, 8), so a swing about the world x or z would miss the
    // expected ranges.
    return R"({"objects": [{"name": "Dock", "position": [10, 0, 10], "children": [
      {"name": "Buoy", "position": [1, 5, -2], "components": [
        {"type": "MoveInPlaceOnAxis", "trans": "Dock/Buoy", "ease": "Linear", )" +
           fields + "}]}]}]}";
}

struct Swing {
    float first;  // the end reached first
    float low;
    float high;
};

// Follows the buoy's moved coordinate for `seconds`: the first end it turns at, and its range.
Swing Watch(testing_support::RuntimeFixture& fixture, int a, float from, double seconds) {
    engine::Transform& buoy = fixture.Object("Dock/Buoy").transform();
    // If the buoy never turns back, first stays at the starting value.
    Swing s{from, from, from};
    bool turned = false;
    float last = from;
    for (double t = 0; t < seconds; t += testing_support::RuntimeFixture::STEP) {
        fixture.Frames(1);
        const float v = buoy.localPosition()[a];
        // A turn shows as the distance from the start shrinking again, and the sample before it is
        // the end reached. From 5, samples 6.9, 7.0, 6.9 are 1.9, 2.0, 1.9 away, so first becomes
        // 7.0. Once turned is set, the far end no longer counts.
        if (!turned && std::abs(v - from) > 1e-3f && std::abs(v - from) < std::abs(last - from)) {
            turned = true;
            s.first = last;
        }
        last = v;
        s.low = std::min(s.low, v);
        s.high = std::max(s.high, v);
    }
    return s;
}

TEST(MoveInPlaceOnAxis, GoesOutOneWayThenSwingsBetweenBothEnds) {
    struct Case {
        const char* fields;
        int axis;
        float from, first, low, high;
    };
    const Case cases[] = {
        {R"("axis": "y", "moveDistance": 2, "speed": 2, "moveStartType": "positive")", 1, 5, 7, 3,
         7},
        {R"("axis": "y", "moveDistance": 2, "speed": 2, "moveStartType": "negative")", 1, 5, 3, 3,
         7},
        {R"("axis": "x", "moveDistance": 0.5, "speed": 1, "moveStartType": "positive")", 0, 1, 1.5f,
         0.5f, 1.5f},
        {R"("axis": "z", "moveDistance": 1, "speed": 4, "moveStartType": "negative")", 2, -2, -3,
         -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        testing_support::RuntimeFixture fixture(GameRegistry());
        fixture.Load(Scene(c.fields));
        const Swing s = Watch(fixture, c.axis, c.from, 6.0);
        EXPECT_NEAR(s.first, c.first, 1e-3f);
        EXPECT_NEAR(s.low, c.low, 1e-3f);
        EXPECT_NEAR(s.high, c.high, 1e-3f);
        const glm::vec3 at = fixture.Object("Dock/Buoy").transform().localPosition();
        for (int other = 0; other < 3; ++other) {
            if (other != c.axis) {
                EXPECT_EQ(at[other], (glm::vec3{1, 5, -2}[other])) << "only the chosen axis moves";
            }
        }
    }
}

TEST(MoveInPlaceOnAxis, WaitsItsStartDelayOfGameTime) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    fixture.Load(Scene(R"("axis": "y", "moveDistance": 2, "speed": 2, "startDelay": 1.5)"));
    engine::Transform& buoy = fixture.Object("Dock/Buoy").transform();
    // 0.1 s short of the delay nothing may have moved; at 1.9 s the buoy has had 0.4 s and must
    // have risen, so without moveStartType the first swing is the positive one.
    fixture.Seconds(1.4);
    EXPECT_EQ(buoy.localPosition().y, 5.0f);
    fixture.Seconds(0.5);
    EXPECT_GT(buoy.localPosition().y, 5.5f);
}

TEST(MoveInPlaceOnAxis, ADistanceOfZeroStaysPutFrameAfterFrame) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    fixture.Load(Scene(R"("axis": "y", "moveDistance": 0, "speed": 2)"));
    fixture.Seconds(1.0);
    EXPECT_EQ(fixture.Object("Dock/Buoy").transform().localPosition(), glm::vec3(1, 5, -2));
}

}  // namespace
