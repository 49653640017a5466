#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/EngineTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Where world points land on a 200 x 100 screen for a camera at the origin with a heading.
class CameraTest : public ::testing::Test {
protected:
    glm::vec3 Screen(float heading, glm::vec3 world) {
        testing_support::RuntimeFixture fixture(engine::EngineRegistry());
        fixture.Load(R"({"objects": [{"name": "Cam", "tag": "MainCamera",
          "components": [{"type": "Camera", "fieldOfView": 60}]}]})");
        auto* camera = engine::Camera::FindMain(fixture.world().scene());
        camera->transform().SetEulerAngles({0, heading, 0});
        return camera->WorldToScreenPoint(world, {200, 100});
    }
};

TEST_F(CameraTest, RightIsPlusXAndUpIsPlusYOnTheScreen) {
    struct Case {
        float heading;
        glm::vec3 world;
        glm::vec2 screen;  // -1 left or up of the centre, 0 at it, +1 right or below
    };
    const Case cases[] = {
        {0, {0, 0, 5}, {0, 0}},     {0, {1, 0, 5}, {1, 0}},  {0, {-1, 0, 5}, {-1, 0}},
        {0, {0, 1, 5}, {0, -1}},    {90, {5, 0, 0}, {0, 0}}, {90, {5, 0, -1}, {1, 0}},
        {180, {1, 0, -5}, {-1, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 s = Screen(c.heading, c.world);
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " -> " << s.x << ", " << s.y);
        EXPECT_GT(s.z, 0.0f);
        for (int axis = 0; axis < 2; ++axis) {
            const float fromCentre = s[axis] - (axis == 0 ? 100.0f : 50.0f);
            if (c.screen[axis] == 0) {
                EXPECT_NEAR(fromCentre, 0.0f, 1e-3f);
            } else {
                EXPECT_GT(fromCentre * c.screen[axis], 1.0f);
            }
        }
    }
}

TEST(Camera, ScreenPixelsBecomeViewportFractionsFromTheBottomLeft) {
    EXPECT_EQ(engine::Camera::ScreenToViewportPoint({0, 100}, {200, 100}), glm::vec3(0, 0, 0));
    EXPECT_EQ(engine::Camera::ScreenToViewportPoint({200, 0}, {200, 100}), glm::vec3(1, 1, 0));
    EXPECT_EQ(engine::Camera::ScreenToViewportPoint({50, 25}, {200, 100}),
              glm::vec3(0.25f, 0.75f, 0));
    EXPECT_EQ(engine::Camera::ScreenToViewportPoint({50, 25}, {0, 0}), glm::vec3(0));
}

// A point at the edge of the least horizontal field stays on the screen's edge however narrow the
// screen, while a wide screen keeps the vertical field as authored.
TEST(Camera, ANarrowScreenWidensTheVerticalFieldToKeepTheSidesInView) {
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 45, "minHorizontalFieldOfView": 90}]}]})");
    const auto* camera = engine::Camera::FindMain(fixture.world().scene());
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(3.0f), 45.0f) << "wide enough already";
    EXPECT_NEAR(camera->VerticalFieldOfView(1.0f), 90.0f, 1e-4f);
    for (const glm::vec2 screen : {glm::vec2(100, 100), glm::vec2(50, 200), glm::vec2(20, 400)}) {
        // 45 degrees to the right at distance 5: the edge of a 90 degree horizontal field.
        const glm::vec3 s = camera->WorldToScreenPoint({5, 0, 5}, screen);
        EXPECT_NEAR(s.x, screen.x, 1e-3f * screen.x) << screen.x << " x " << screen.y;
    }
}

}  // namespace
