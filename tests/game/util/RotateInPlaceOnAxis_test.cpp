/*
 * Checks steady spinning about an object's own axis. Each test loads one object, steps the runtime
 * for a set time and compares the local rotation with one worked out by hand. One covers both
 * directions and more than a full turn, the other an object that starts out tilted.
 */
#include "game/util/RotateInPlaceOnAxis.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

TEST(RotateInPlaceOnAxis, SpinsAboutItsOwnAxisAtTheSpeedGivenWithEachTurnFromTheStart) {
    struct Case {
        const char* fields;
        glm::vec3 axis;
        float sign;
    };
    const Case cases[] = {
        {R"("axis": "y", "rotationType": "anticlockwise")", {0, 1, 0}, -1},
        {R"("axis": "y", "rotationType": "clockwise")", {0, 1, 0}, 1},
        {R"("axis": "z", "rotationType": "clockwise")", {0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        testing_support::RuntimeFixture fixture(GameRegistry());
        fixture.Load(std::string(R"({"objects": [{"name": "Mill", "components": [
          {"type": "RotateInPlaceOnAxis", "trans": ".", "speed": 90, )") +
                     c.fields + "}]}]}");
        engine::Transform& mill = fixture.Object("Mill").transform();
        // 90 degrees a second: a quarter turn a second, a whole turn in 4 seconds.
        fixture.Seconds(1.0);
        const glm::quat quarter = glm::angleAxis(glm::radians(90.0f * c.sign), c.axis);
        // A quaternion and its negative are the same rotation, so only the size of the dot product
        // counts.
        EXPECT_NEAR(std::abs(glm::dot(mill.localRotation(), quarter)), 1.0f, 1e-4f);
        // 5 s in all make one turn and a quarter, which must look like the first quarter.
        fixture.Seconds(4.0);
        EXPECT_NEAR(std::abs(glm::dot(mill.localRotation(), quarter)), 1.0f, 1e-3f)
            << "the next turn starts again from the first rotation";
    }
}

TEST(RotateInPlaceOnAxis, ATiltedObjectAddsItsOtherAnglesOnEveryTurn) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    fixture.Load(R"({"objects": [{"name": "Sign", "rotation": [20, 0, 0], "components": [
      {"type": "RotateInPlaceOnAxis", "trans": ".", "speed": 90, "axis": "y"}]}]})");
    engine::Transform& sign = fixture.Object("Sign").transform();
    const glm::quat start = sign.localRotation();
    // A loop adds (20, 360, 0) about its own axes at 90 degrees a second along that angle
    // vector: half way through, (10, 180, 0) has been added.
    const double loop = glm::length(glm::vec3(20, 360, 0)) / 90.0;
    // The angle vector is about 360.56 long, so a loop lasts 4.006 s. Half of it rounds to 120
    // frames, about 0.3 degrees short, which the tolerance takes in.
    fixture.Seconds(loop / 2);
    const glm::quat expected = start * engine::QuatFromEuler({10, 180, 0});
    EXPECT_NEAR(std::abs(glm::dot(sign.localRotation(), expected)), 1.0f, 1e-3f);
}

}  // namespace
