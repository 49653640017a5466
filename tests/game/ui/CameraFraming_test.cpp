#include "game/ui/CameraFraming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <ostream>
#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/util/ObjectFollower.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

struct FitCase {
    const char* name;
    float aspect;
    bool widens;
    bool pullsBack;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class Fit : public ::testing::TestWithParam<FitCase> {};

// 16 m across at 12.8 m ahead, from a field of 45 degrees that may widen to 55.
TEST_P(Fit, ShowsTheExtentAcrossWideningFirstThenPullingBackNoFurtherThanNeeded) {
    const FitCase& c = GetParam();
    constexpr float FIELD = 45.0f, WIDEST = 55.0f, EXTENT = 16.0f, DEPTH = 12.8f;
    const CameraFraming::Framing f = CameraFraming::Fit(FIELD, WIDEST, EXTENT, DEPTH, c.aspect);
    const float halfWidth =
        DEPTH * f.distanceScale * std::tan(glm::radians(f.fieldOfView) * 0.5f) * c.aspect;
    EXPECT_GE(halfWidth, EXTENT * 0.5f - 1e-3f);
    EXPECT_EQ(f.fieldOfView > FIELD, c.widens) << f.fieldOfView;
    EXPECT_LE(f.fieldOfView, WIDEST + 1e-3f);
    EXPECT_EQ(f.distanceScale > 1.0f, c.pullsBack) << f.distanceScale;
    if (c.widens) {
        EXPECT_NEAR(halfWidth, EXTENT * 0.5f, 1e-3f) << "no wider than the extent";
    }
    if (c.pullsBack) {
        EXPECT_FLOAT_EQ(f.fieldOfView, WIDEST) << "widened as far as allowed first";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Fit,
                         ::testing::Values(FitCase{"Desktop16By9", 16.0f / 9.0f, false, false},
                                           FitCase{"Tablet4By3", 4.0f / 3.0f, true, false},
                                           FitCase{"Phone9By16", 9.0f / 16.0f, true, true},
                                           FitCase{"Phone9By19_5", 540.0f / 1170.0f, true, true}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.name);
                         });

// The default world on screens of three shapes: points 7.5 m either side of the miner, across the
// view, show on screen, and a wide screen keeps the camera as authored, even after a narrow one.
TEST(CameraFramingInTheDefaultWorld, KeepsTheIslandsWidthAroundTheMinerOnEveryScreen) {
    MainSceneWorld world;
    auto& camera = world.Get<engine::Camera>("Main Camera");
    auto& follower = world.Get<ObjectFollower>("Main Camera");
    const glm::vec3 authored = follower.offset;
    for (const glm::vec2 screen : {glm::vec2(540, 1170), glm::vec2(1080, 1920),
                                   glm::vec2(1280, 720), glm::vec2(540, 1170)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        world.input().SetScreenSize(screen);
        world.Frames(2);
        const glm::vec3 miner = world.Object("Miner").transform().position();
        const glm::vec3 across = camera.transform().right() * 7.5f;
        for (const glm::vec3 side : {miner - across, miner + across}) {
            const glm::vec3 shown = camera.WorldToScreenPoint(side, screen);
            EXPECT_GE(shown.x, 0.0f);
            EXPECT_LE(shown.x, screen.x);
        }
        if (screen.x > screen.y) {
            EXPECT_EQ(follower.offset, authored);
            EXPECT_FLOAT_EQ(camera.fieldOfView, 45.0f);
        } else {
            EXPECT_GT(follower.offset.y, authored.y) << "pulled back";
        }
    }
}

}  // namespace
